// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the page in Debian's chromium. Targets: at most 100 KB loaded before
// compression; ready to play (the mark "exercise-ready": the model loaded, the variants
// enabled) within 1 s over 2 Mbit/s with 150 ms latency, the cache off; every action
// painted within one 60 Hz frame. Usage: node web_bench.cjs SITE_DIR [RUNS]
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {createRequire} = require('node:module');
const puppeteer = createRequire(path.join(__dirname, '../web/test/package.json'))('puppeteer-core');

const [siteDir, runsText] = process.argv.slice(2);
const runs = Number(runsText || 7);
const types = {'.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
    '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.png': 'image/png'};
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
    // Served compressed when the browser asks, as a school's server with the .br files would.
    const loaded = new Map();
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
        const file = path.join(siteDir, path.normalize(name));
        if (!fs.existsSync(file)) {
            response.writeHead(404);
            return response.end();
        }
        loaded.set(name, fs.statSync(file).size);
        const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream'};
        let body = fs.readFileSync(file);
        if (/\bbr\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(file + '.br')) {
            body = fs.readFileSync(file + '.br');
            headers['Content-Encoding'] = 'br';
        }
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

    // Ready over the slow line.
    const readies = [];
    for (let i = 0; i < runs; ++i) {
        const page = await browser.newPage();
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
        await cdp.send('Network.emulateNetworkConditions',
            {offline: false, latency: 150, downloadThroughput: 2e6 / 8, uploadThroughput: 2e6 / 8});
        loaded.clear();
        await page.goto(url);
        await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0, {timeout: 30000});
        readies.push(await page.evaluate(() => performance.getEntriesByName('exercise-ready')[0].startTime));
        await page.close();
    }
    let total = 0;
    let compressed = 0;
    console.log('== what the page loads');
    for (const [name, size] of [...loaded].sort()) {
        const br = fs.existsSync(path.join(siteDir, name + '.br')) ? fs.statSync(path.join(siteDir, name + '.br')).size : size;
        total += size;
        compressed += br;
        console.log(`  ${name.padEnd(24)} ${String(size).padStart(7)} bytes, ${String(br).padStart(6)} with brotli`);
    }
    console.log(`  total ${total} bytes (${(total / 1024).toFixed(1)} KiB; target at most 100 KB), ${compressed} with brotli`);
    console.log(`== ready over 2 Mbit/s, 150 ms: median ${Math.round(median(readies))} ms of ${runs} ` +
        `(${readies.map(Math.round).join(', ')}); target at most 1000 ms`);

    // Each action: its handler and the style and layout it causes, measured in the page: what
    // must fit in a frame for the change to be painted in the next one. (Event Timing's
    // durations mean nothing in a headless browser, which paints only when it is asked.)
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 800});
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0);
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
    console.log('== each action: handler, style and layout (median of 50); target under one 60 Hz frame, 16.7 ms');
    const findOne = async (selectors) => {
        for (const selector of [selectors].flat()) {
            const handle = await page.$(selector);
            if (handle) return handle;
        }
        throw new Error('nothing found for ' + selectors);
    };
    for (const [action, selectors] of Object.entries(actions)) {
        const times = [];
        for (let i = 0; i < 50; ++i) {
            const handle = await findOne(selectors);
            times.push(await handle.evaluate((e) => {
                const start = performance.now();
                e.click();
                void document.body.getBoundingClientRect().width;
                getComputedStyle(e).color;
                return performance.now() - start;
            }));
        }
        const verdict = Math.max(...times) < 1000 / 60 ? 'within a frame' : 'OVER A FRAME';
        console.log(`  ${action.padEnd(20)} median ${median(times).toFixed(2)} ms, slowest ${Math.max(...times).toFixed(2)} ms: ${verdict}`);
    }
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
    server.close();
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
