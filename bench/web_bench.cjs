// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the page in Debian's chromium, against its targets: ready (the mark
// "exercise-ready": the model loaded, the variants enabled) within 300 ms over 2 Mbit/s with
// 150 ms latency on a first visit, and within 200 ms on a visit again with no network; at
// most 23 KiB with brotli for all that a first visit fetches, the service worker included,
// and at most 100 KiB before compression, the installation icons aside; every action, a
// rotation included, within one 60 Hz frame with the processor 6 × slower; memory flat over
// 3,000 actions. Usage: node web_bench.cjs SITE_DIR [RUNS]
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const crypto = require('node:crypto');
const {createRequire} = require('node:module');
const puppeteer = createRequire(path.join(__dirname, '../web/test/package.json'))('puppeteer-core');

const [siteDir, runsText] = process.argv.slice(2);
const runs = Number(runsText || 7);
const types = {'.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
    '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.png': 'image/png', '.webmanifest': 'application/manifest+json'};
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const Slow = {offline: false, latency: 150, downloadThroughput: 2e6 / 8, uploadThroughput: 2e6 / 8};
const ready = (page, timeout = 30000) =>
    page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0, {timeout});
const readyAt = (page) => page.evaluate(() => performance.getEntriesByName('exercise-ready')[0].startTime);
const workerActive = (page) => page.waitForFunction(async () =>
    (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated', {timeout: 30000, polling: 50});
const isIcon = (name) => /^icon-\d+\.png$/.test(name);

(async () => {
    // A school's server as nginx or Apache with the .br files would be: compressed where the
    // browser asks, with a validator, so that the worker's check of a file the page has just
    // loaded costs a 304 and no body. Every answer is counted: its name and its bytes.
    let log = [];
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
        const file = path.join(siteDir, path.normalize(name));
        if (!fs.existsSync(file)) {
            response.writeHead(404);
            return response.end();
        }
        const raw = fs.readFileSync(file);
        const etag = '"' + crypto.createHash('sha256').update(raw).digest('hex').slice(0, 16) + '"';
        if (request.headers['if-none-match'] === etag) {
            log.push({name, raw: 0, sent: 0});
            response.writeHead(304, {ETag: etag});
            return response.end();
        }
        const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', ETag: etag};
        let body = raw;
        if (/\bbr\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(file + '.br')) {
            body = fs.readFileSync(file + '.br');
            headers['Content-Encoding'] = 'br';
        }
        log.push({name, raw: raw.length, sent: body.length});
        response.writeHead(200, headers);
        response.end(body);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'web-bench-'));
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
    });

    // A first visit over the slow line, in a context of its own (no cache, no worker), then
    // the same pupil again with no network: the worker's cache alone.
    const cold = [];
    const offline = [];
    let first = [];
    let offlineHits = 0;
    for (let i = 0; i < runs; ++i) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', Slow);
        log = [];
        await page.goto(url);
        await ready(page);
        cold.push(await readyAt(page));
        await workerActive(page);
        // Once the worker is whole, and the browser's look at the icons for installing.
        await new Promise((resolve) => setTimeout(resolve, 300));
        first = log;
        log = [];
        await cdp.send('Network.emulateNetworkConditions', {...Slow, offline: true});
        await page.reload();
        await ready(page);
        offline.push(await readyAt(page));
        offlineHits += log.length;
        await context.close();
    }
    const sum = (entries, key) => entries.reduce((total, e) => total + e[key], 0);
    console.log('== what a first visit fetches, the worker\'s own fetches included (bytes, raw / as sent)');
    const byName = new Map();
    for (const e of first) {
        const seen = byName.get(e.name) || {name: e.name, raw: 0, sent: 0, times: 0, notModified: 0};
        seen.raw += e.raw;
        seen.sent += e.sent;
        seen.times += 1;
        if (e.raw === 0) seen.notModified += 1;
        byName.set(e.name, seen);
    }
    for (const e of [...byName.values()].sort((a, b) => a.name.localeCompare(b.name))) {
        const note = e.notModified ? ` (${e.times} requests, ${e.notModified} answered 304)` : e.times > 1 ? ` (${e.times} requests)` : '';
        console.log(`  ${e.name.padEnd(24)} ${String(e.raw).padStart(7)} / ${String(e.sent).padStart(6)}${note}`);
    }
    const page = [...byName.values()].filter((e) => !isIcon(e.name));
    const icons = [...byName.values()].filter((e) => isIcon(e.name));
    const raw = sum(page, 'raw');
    const sent = sum(page, 'sent');
    console.log(`  all but the installation icons: ${raw} bytes raw (${(raw / 1024).toFixed(1)} KiB; target at most 100 KiB), ` +
        `${sent} with brotli (${(sent / 1024).toFixed(1)} KiB; target at most 23 KiB)`);
    console.log(`  the installation icons: ${sum(icons, 'raw')} bytes raw, ${sum(icons, 'sent')} as sent`);
    console.log(`== ready over 2 Mbit/s, 150 ms, a first visit: median ${Math.round(median(cold))} ms of ${runs} ` +
        `(${cold.map(Math.round).join(', ')}); target at most 300 ms`);
    console.log(`== ready again with no network: median ${Math.round(median(offline))} ms of ${runs} ` +
        `(${offline.map(Math.round).join(', ')}); target at most 200 ms; ${offlineHits} requests reached the server`);

    // Each action: its handler and the style and layout it causes, measured in the page: what
    // must fit in a frame for the change to be painted in the next one. (Event Timing's
    // durations mean nothing in a headless browser, which paints only when it is asked.)
    const actionPage = await browser.newPage();
    await actionPage.setViewport({width: 1280, height: 800});
    await actionPage.evaluateOnNewDocument(() => {
        const add = window.addEventListener;
        window.addEventListener = function (type, listener, options) {
            if (type !== 'resize') return add.call(this, type, listener, options);
            return add.call(this, type, function (event) {
                const start = performance.now();
                listener.call(this, event);
                void document.getElementById('window').getBoundingClientRect().width;
                window.resizeTimes?.push(performance.now() - start);
            }, options);
        };
    });
    await actionPage.goto(url);
    await ready(actionPage);
    const cdp = await actionPage.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 6});
    const actions = {
        'choose a variant': '::-p-aria([name="Вариант III"][role="radio"])',
        'choose a colour': '::-p-aria([name="син"][role="button"])',
        // Empty the first time, blue after.
        'colour a cell': ['::-p-aria([name="Ред 2, кръг 5, празен"][role="button"])',
            '::-p-aria([name="Ред 2, кръг 5, син"][role="button"])'],
        'check': '::-p-aria([name="Провери"][role="button"])',
        'clear': '::-p-aria([name="Чисти"][role="button"])',
        'symbols on or off': '::-p-aria([name="Означения на цветовете"][role="button"])',
    };
    console.log('== each action at CPU 6 × slower: handler, style and layout (median of 30); target under one 60 Hz frame, 16.7 ms');
    const findOne = async (selectors) => {
        for (const selector of [selectors].flat()) {
            const handle = await actionPage.$(selector);
            if (handle) return handle;
        }
        throw new Error('nothing found for ' + selectors);
    };
    const report = (action, times) => {
        const verdict = Math.max(...times) < 1000 / 60 ? 'within a frame' : 'OVER A FRAME';
        console.log(`  ${action.padEnd(20)} median ${median(times).toFixed(2)} ms, slowest ${Math.max(...times).toFixed(2)} ms: ${verdict}`);
    };
    for (const [action, selectors] of Object.entries(actions)) {
        const times = [];
        for (let i = 0; i < 30; ++i) {
            const handle = await findOne(selectors);
            times.push(await handle.evaluate((e) => {
                const start = performance.now();
                e.click();
                void document.body.getBoundingClientRect().width;
                getComputedStyle(e).color;
                return performance.now() - start;
            }));
        }
        report(action, times);
    }
    // A rotation: the page's own resize listener and the layout after it, timed by a wrapper
    // that the page's load put around it.
    await actionPage.setViewport({width: 1280, height: 800});
    await actionPage.evaluate(() => { window.resizeTimes = []; });
    for (let i = 0; i < 20; ++i) {
        await actionPage.setViewport(i % 2 ? {width: 1280, height: 800} : {width: 800, height: 1280});
        await actionPage.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
    }
    const rotations = await actionPage.evaluate(() => window.resizeTimes);
    report('a rotation', rotations);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});

    // Memory over 3,000 actions: a variant, a colour, a cell, "Провери", "Чисти", in turn.
    await cdp.send('HeapProfiler.enable');
    const measure = async () => {
        await cdp.send('HeapProfiler.collectGarbage');
        const heap = await cdp.send('Runtime.getHeapUsage');
        const dom = await cdp.send('Memory.getDOMCounters');
        return {heap: heap.usedSize, nodes: dom.nodes, listeners: dom.jsEventListeners};
    };
    const samples = [await measure()];
    for (let round = 0; round < 3; ++round) {
        await actionPage.evaluate(() => {
            const byName = (name) => document.querySelector(`[aria-label="${name}"]`) ||
                [...document.querySelectorAll('button, label')].find((e) => e.textContent.trim() === name);
            const colours = ['червен', 'жълт', 'зелен', 'синьозелен', 'син', 'лилав', 'черен'];
            const variants = ['Вариант I', 'Вариант II', 'Вариант III', 'Вариант IV', 'Вариант V'];
            for (let i = 0; i < 200; ++i) {
                byName(variants[i % 5]).click();
                byName(colours[i % 7]).click();
                document.querySelector('[aria-label^="Ред 1, кръг 5"]').click();
                byName('Провери').click();
                byName('Чисти').click();
            }
        });
        samples.push(await measure());
    }
    console.log('== memory after 0, 1,000, 2,000 and 3,000 actions (after a collection): target flat');
    console.log('  JS heap ' + samples.map((s) => `${(s.heap / 1024).toFixed(0)} KiB`).join(', ') +
        '; DOM nodes ' + samples.map((s) => s.nodes).join(', ') + '; listeners ' + samples.map((s) => s.listeners).join(', '));
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
    server.close();
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
