// SPDX-License-Identifier: GPL-3.0-or-later
// The page played as a pupil plays it, in Debian's chromium and firefox-esr through
// puppeteer-core: served on localhost and as the single file. Controls are found as
// assistive technology finds them, by role and accessible name. Every test has its own
// time limit. Usage: node run.mjs SITE_DIR SINGLE_FILE SHOTS_DIR [chromium|firefox ...]
import {createServer} from 'node:http';
import {readFile, mkdir} from 'node:fs/promises';
import {mkdtempSync, rmSync, readdirSync, readFileSync, writeFileSync, cpSync} from 'node:fs';
import {execFileSync} from 'node:child_process';
import {decodePng} from './png.mjs';
import {ColourNames, Variants, Patterns, cellName} from './expected.mjs';
import {createHash} from 'node:crypto';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import puppeteer from 'puppeteer-core';

const [siteDir, singleFile, shotsDir, ...wanted] = process.argv.slice(2);
const browsers = wanted.length ? wanted : ['chromium', 'firefox'];
const require = createRequire(import.meta.url);

// ---- What the pupil should see: the tests' own copy ----

const ColourAllRest = 'Оцветете останалите!';
const Right = 'Браво! Тази последователност е вярна.';
const Wrong = 'Жалко! Въведената последователност е грешна.';
const TaskStart = 'Да се реализира проект, представящ междупредметни връзки';

// ---- A server for the site, with the MIME types it needs ----

const types = {'.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
    '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
    '.webmanifest': 'application/manifest+json'};
const requests = [];
// A first folder /~how/ serves the site's page as a copy gone wrong would be (see damaged()).
const server = createServer(async (request, response) => {
    requests.push(request.url);
    const url = new URL(request.url, 'http://localhost');
    const how = url.pathname.match(/^\/~([^/]+)/)?.[1] ?? '';
    const within = how ? url.pathname.slice(how.length + 2) : url.pathname;
    const name = within === '/' ? 'index.html' : path.normalize(within);
    const file = path.join(siteDir, name);
    try {
        let body = await readFile(file);
        if (how && name === 'index.html') body = Buffer.from(damaged(body.toString('utf8'), how));
        response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
        response.end(body);
    } catch {
        response.writeHead(404);
        response.end();
    }
});
// The page as a copy cut short or altered would be, or as a browser too old for it would
// take it: cut-in-model ends halfway through the model; cut-in-script halfway through the
// page's script; model-cut holds half the model, the rest of the page whole; unparsable has
// a script no browser can parse, with the policy naming it; too-old has no policy for
// compiling WebAssembly, as a browser that does not know 'wasm-unsafe-eval' would have.
function damaged(html, how) {
    const model = html.match(/(<script type="application\/wasm\+base64" id="model">)([^<]*)</);
    const script = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].at(-1);
    const hashOf = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
    switch (how) {
    case 'cut-in-model': return html.slice(0, model.index + model[1].length + model[2].length / 2);
    case 'cut-in-script': return html.slice(0, script.index + 8 + script[1].length / 2);
    case 'model-cut': return html.replace(model[0], model[1] + model[2].slice(0, Math.floor(model[2].length / 8) * 4) + '<');
    case 'unparsable': {
        const broken = '(function () {\n';
        return html.replace(script[0], `<script>${broken}</script>`).replace(hashOf(script[1]), hashOf(broken));
    }
    case 'too-old': return html.replace(" 'wasm-unsafe-eval'", '');
    }
    throw new Error('no such damage: ' + how);
}
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const served = `http://127.0.0.1:${server.address().port}/`;
const single = 'file://' + path.resolve(singleFile);

// ---- Browsers ----

const isRoot = process.getuid?.() === 0;
async function launch(name, prefs = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), `web-test-${name}-`));
    const options = name === 'chromium'
        ? {
            executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
            headless: true,
            userDataDir: profile,
            args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--force-color-profile=srgb', ...(isRoot ? ['--no-sandbox'] : [])],
        }
        : {browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: true,
            userDataDir: profile, extraPrefsFirefox: prefs};
    const browser = await puppeteer.launch({...options, protocolTimeout: 30000});
    browser.profile = profile;
    browser.kind = name;
    return browser;
}

// ---- The pupil's hands and eyes ----

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
function quote(text) {
    return text.replace(/"/g, '\\"');
}
// Controls whose names never change are found once a page; a cell's name says its colour,
// so a cell is looked for anew each time.
async function find(page, role, name) {
    page.found ??= new Map();
    const key = `${role} ${name}`;
    const cached = page.found.get(key);
    if (cached) return cached;
    const selector = `::-p-aria([name="${quote(name)}"][role="${role}"])`;
    const now = await page.$(selector);
    if (now) {
        if (!name.startsWith('Ред ')) page.found.set(key, now);
        return now;
    }
    const handle = await page.waitForSelector(`::-p-aria([name="${quote(name)}"][role="${role}"])`, {timeout: 5000})
        .catch(() => null);
    if (!handle) throw new Error(`no ${role} named "${name}"`);
    return handle;
}
// That buttons of these names are there. Finding each by its accessible name takes 0.25 s
// in firefox (0.05 s in chromium): there one look at the buttons' labels checks them all,
// while every control the pupil presses is still found by its role and name.
async function expectButtons(page, names) {
    if (page.browser().kind !== 'firefox') {
        for (const name of names) await find(page, 'button', name);
        return;
    }
    const labels = await page.evaluate(() => [...document.querySelectorAll('button')].map((b) => b.getAttribute('aria-label')));
    const missing = names.filter((name) => !labels.includes(name));
    expect(missing.length === 0, 'no buttons named ' + missing.join('; '));
}
async function has(page, role, name) {
    return (await page.$(`::-p-aria([name="${quote(name)}"][role="${role}"])`)) !== null;
}
const message = async (page) => (await find(page, 'textbox', 'Съобщение')).evaluate((e) => e.value);
async function announced(page) {
    page.status ??= await page.$('::-p-aria([role="status"])');
    return page.status.evaluate((e) => e.textContent.trim());
}
const pressed = (handle) => handle.evaluate((e) => e.getAttribute('aria-pressed'));
const checked = (handle) => handle.evaluate((e) => e.checked);

function expect(condition, what) {
    if (!condition) throw new Error(what);
}
function expectEqual(actual, expected, what) {
    if (actual !== expected) throw new Error(`${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
}

// `before` runs on the new page before it loads: to listen from the document's start.
async function open(browser, url, viewport = {width: 1024, height: 768}, before = null) {
    const page = await browser.newPage();
    page.problems = [];
    page.notes = [];
    page.on('pageerror', (error) => page.problems.push(error.message));
    page.on('console', (m) => {
        if (m.type() === 'error' || m.type() === 'warn') page.problems.push(m.text().slice(0, 300));
        if (m.type() === 'info') page.notes.push(m.text());
    });
    await page.setViewport(viewport);
    if (before) await before(page);
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0, {timeout: 15000});
    return page;
}
async function close(page) {
    const problems = page.problems;
    await page.close();
    expect(problems.length === 0, 'the page reported: ' + problems.join(' | '));
}

async function click(handle, touch) {
    if (touch) await handle.tap();
    else await handle.click();
}

// Plays `variant` right, checks "Браво!", then makes it wrong and checks "Жалко!", then
// clears it.
async function playVariant(page, variant, touch = false) {
    await click(await find(page, 'radio', Variants[variant]), touch);
    expectEqual(await message(page), ColourAllRest, 'the message after a variant');
    expect(await checked(await find(page, 'radio', Variants[variant])), 'the chosen variant is checked');
    await expectButtons(page, [0, 1, 2].flatMap((row) =>
        [0, 1, 2, 3].map((column) => cellName(row, column, Patterns[variant][row][column]))));
    for (let row = 0; row < 3; ++row) {
        for (const column of [4, 5]) {
            const colour = Patterns[variant][row][column];
            const swatch = await find(page, 'button', ColourNames[colour]);
            await click(swatch, touch);
            expectEqual(await pressed(swatch), 'true', `${ColourNames[colour]} pressed`);
            expectEqual(await announced(page), `${ColourNames[colour]}, избран цвят`, 'the chosen colour said');
            await click(await find(page, 'button', cellName(row, column, null)), touch);
            await expectButtons(page, [cellName(row, column, colour)]);
        }
    }
    await click(await find(page, 'button', 'Провери'), touch);
    expectEqual(await message(page), Right, `${Variants[variant]} continued right`);
    expectEqual(await announced(page), Right, 'the verdict said');
    // One cell wrong: the last one, in the colour after its right one.
    const last = Patterns[variant][2][5];
    const other = (last + 1) % 7;
    await click(await find(page, 'button', ColourNames[other]), touch);
    await click(await find(page, 'button', cellName(2, 5, last)), touch);
    await find(page, 'button', cellName(2, 5, other));
    await click(await find(page, 'button', 'Провери'), touch);
    expectEqual(await message(page), Wrong, `${Variants[variant]} continued wrong`);
    // "Чисти": the open cells empty, no message, the first colour chosen again.
    await click(await find(page, 'button', 'Чисти'), touch);
    expectEqual(await message(page), '', 'the message after "Чисти"');
    await expectButtons(page, [0, 1, 2].flatMap((row) => [4, 5].map((column) => cellName(row, column, null))));
    expectEqual(await pressed(await find(page, 'button', 'червен')), 'true', 'red chosen after "Чисти"');
    expectEqual(await pressed(await find(page, 'button', ColourNames[other])), 'false', 'the last colour no longer chosen');
}

// ---- The tests ----

const tests = [];
const test = (name, timeout, body) => tests.push({name, timeout, body});

for (const name of browsers) {
    for (const [where, url] of [['served', served], ['single file', single]]) {
        test(`${name}, ${where}: it opens with the task and no variant, then all five variants right and wrong`, 90000,
            async (browser) => {
                const page = await open(browser, url);
                expect((await message(page)).startsWith(TaskStart), 'the task text at the start');
                for (const variant of Variants) expect(!(await checked(await find(page, 'radio', variant))), 'no variant chosen');
                // Before a variant, each row shows the first four colours in order.
                for (let row = 0; row < 3; ++row) {
                    for (let column = 0; column < 4; ++column) await find(page, 'button', cellName(row, column, column));
                }
                expectEqual(await pressed(await find(page, 'button', 'червен')), 'true', 'red chosen at the start');
                for (let variant = 0; variant < 5; ++variant) await playVariant(page, variant);
                await close(page);
            });
    }

    test(`${name}: the keyboard, in the window's tab order`, 60000, async (browser) => {
        const page = await open(browser, served);
        const focused = (handle) => handle.evaluate((e) => e === document.activeElement);
        const order = [
            ['textbox', 'Съобщение'],
            ...[0, 1, 2].flatMap((row) => [4, 5].map((column) => ['button', cellName(row, column, null)])),
            ['button', 'Чисти'], ['radio', 'Вариант I'], ['button', 'Провери'],
            ...ColourNames.map((colour) => ['button', colour]),
            ['button', 'Означения на цветовете'],
        ];
        for (let i = 0; i < order.length; ++i) {
            if (i > 0) await page.keyboard.press('Tab');
            expect(await focused(await find(page, ...order[i])), `Tab ${i} on ${order[i][1]}`);
        }
        // A visible ring round the focused control: black, two pixels of the window wide.
        const ring = await page.evaluate(() => {
            const style = getComputedStyle(document.activeElement);
            return {style: style.outlineStyle, width: parseFloat(style.outlineWidth), colour: style.outlineColor};
        });
        expect(ring.style === 'solid' && ring.width >= 2 && /rgb\(0, 0, 0\)/.test(ring.colour), 'a focus ring: ' + JSON.stringify(ring));
        // Back to the variants; Space chooses one, an arrow the next.
        for (let i = 0; i < 9; ++i) await page.keyboard.down('Shift'), await page.keyboard.press('Tab'), await page.keyboard.up('Shift');
        expect(await focused(await find(page, 'radio', 'Вариант I')), 'Shift+Tab back on Вариант I');
        // On a variant the ring is round the whole variant, its top inside the variant's own.
        const variantRing = await page.evaluate(() => {
            const variant = document.activeElement.closest('label');
            const ring = getComputedStyle(variant, '::after');
            const box = variant.getBoundingClientRect();
            return {style: ring.borderLeftStyle, width: parseFloat(ring.borderLeftWidth), top: ring.top,
                height: box.height};
        });
        expect(variantRing.style === 'solid' && variantRing.width >= 2 && variantRing.top === '0px',
            'a ring round the focused variant: ' + JSON.stringify(variantRing));
        await page.keyboard.press(' ');
        expectEqual(await message(page), ColourAllRest, 'Space on a variant');
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('ArrowDown');
        expect(await checked(await find(page, 'radio', 'Вариант III')), 'two arrows down choose Вариант III');
        // Into the cells: colour them with the digits, Space and Enter, moving with the arrows.
        for (let i = 0; i < 2; ++i) await page.keyboard.down('Shift'), await page.keyboard.press('Tab'), await page.keyboard.up('Shift');
        expect(await focused(await find(page, 'button', cellName(2, 5, null))), 'Shift+Tab on the last cell');
        await page.keyboard.press('ArrowUp');
        await page.keyboard.press('ArrowUp');
        await page.keyboard.press('ArrowLeft');
        await page.keyboard.press('ArrowLeft'); // at the edge: it stays
        await page.keyboard.press('ArrowUp');
        expect(await focused(await find(page, 'button', cellName(0, 4, null))), 'the arrows lead to row 1, cell 5');
        const v = Patterns[2];
        for (let row = 0; row < 3; ++row) {
            await page.keyboard.press(String(v[row][4] + 1));
            await page.keyboard.press(' ');
            await page.keyboard.press('ArrowRight');
            await page.keyboard.press(String(v[row][5] + 1));
            await page.keyboard.press('Enter');
            await page.keyboard.press('ArrowDown');
            await page.keyboard.press('ArrowLeft');
        }
        for (let row = 0; row < 3; ++row) {
            for (const column of [4, 5]) await find(page, 'button', cellName(row, column, v[row][column]));
        }
        expectEqual(await pressed(await find(page, 'button', ColourNames[v[2][5]])), 'true', 'the last digit chose its colour');
        // Tab on to "Провери", Enter.
        for (let i = 0; i < 20 && !(await focused(await find(page, 'button', 'Провери'))); ++i) await page.keyboard.press('Tab');
        await page.keyboard.press('Enter');
        expectEqual(await message(page), Right, 'Enter on "Провери"');
        // F2: the symbols on the palette and in every dot, as SVG; F2 again hides them.
        const symbols = () => page.evaluate(() => document.querySelectorAll('svg').length);
        expectEqual(await symbols(), 0, 'no symbols at first');
        await page.keyboard.press('F2');
        expectEqual(await symbols(), 7 + 18, 'F2 shows a symbol on each swatch and in each dot');
        expectEqual(await pressed(await find(page, 'button', 'Означения на цветовете')), 'true', 'the toggle follows F2');
        await page.keyboard.press('F2');
        expectEqual(await symbols(), 0, 'F2 again hides them');
        await close(page);
    });

    test(`${name}: at 1024 × 768 every control stands at its twips, scaled, within a pixel, at the start and after the columns`,
        30000, async (browser) => {
        const page = await open(browser, served);
        const misplaced = () => page.evaluate(() => {
            const facts = JSON.parse(document.getElementById('facts').textContent);
            // The window as large as fits above the toggle's strip, centred.
            const scale = Math.min(1024 / 465, (768 - 44) / 376);
            const origin = [(1024 - 465 * scale) / 2, (768 - 44 - 376 * scale) / 2];
            const frames = {};
            const wrong = [];
            for (const c of facts.controls) {
                const within = frames[c.in] || [0, 0];
                const expected = [within[0] + c.left, within[1] + c.top, c.width, c.height].map((t) => (t / 15) * scale);
                expected[0] += origin[0];
                expected[1] += origin[1];
                if (c.role.endsWith('Frame')) frames[c.role] = [c.left, c.top];
                const element = document.querySelector(`[data-control="${c.name}"]`);
                if (element.hidden) continue;
                const box = element.getBoundingClientRect();
                const actual = [box.left, box.top, box.width, box.height];
                if (actual.some((value, i) => Math.abs(value - expected[i]) > 1)) {
                    wrong.push(`${c.name} at ${actual.map(Math.round)}, expected ${expected.map(Math.round)}`);
                }
            }
            return wrong;
        });
        const atStart = await misplaced();
        expect(atStart.length === 0, atStart.join('; '));
        // Turned to a phone's shape, where the columns place every control, and back.
        await page.setViewport({width: 390, height: 844});
        await page.waitForFunction(() => document.getElementById('stage').classList.contains('narrow'), {timeout: 5000});
        await page.setViewport({width: 1024, height: 768});
        await page.waitForFunction(() => !document.getElementById('stage').classList.contains('narrow'), {timeout: 5000});
        const after = await misplaced();
        expect(after.length === 0, 'after the columns: ' + after.join('; '));
        await close(page);
    });

    test(`${name}: every caption fits its control, in the page's own font, wide and narrow`, 30000, async (browser) => {
        for (const viewport of [{width: 1024, height: 768}, {width: 320, height: 640}]) {
            const page = await open(browser, served, viewport);
            const overflowing = await page.evaluate(async () => {
                await document.fonts.ready;
                const wrong = [];
                if (!document.fonts.check('16px "Sequence Serif"')) wrong.push('the font "Sequence Serif" is not loaded');
                // A frame's caption has no height of its own to keep: only its width counts.
                for (const e of document.querySelectorAll('#window h1, #window .flat, #window .option, #window .caption')) {
                    const tall = !e.classList.contains('caption') && e.scrollHeight > e.clientHeight + 1;
                    if (e.scrollWidth > e.clientWidth + 1 || tall) {
                        wrong.push(`"${e.textContent.trim()}" ${e.scrollWidth}×${e.scrollHeight} in ${e.clientWidth}×${e.clientHeight}`);
                    }
                }
                for (const caption of document.querySelectorAll('#window .caption')) {
                    if (caption.getBoundingClientRect().right > caption.parentElement.getBoundingClientRect().right) {
                        wrong.push(`"${caption.textContent}" beyond its frame`);
                    }
                }
                return wrong;
            });
            expect(overflowing.length === 0, `at ${viewport.width}: ${overflowing.join('; ')}`);
            await close(page);
        }
    });

    test(`${name}: screenshots at a desktop's and a phone's viewports`, 30000, async (browser) => {
        await mkdir(shotsDir, {recursive: true});
        for (const [label, viewport] of [['desktop', {width: 1280, height: 800}],
            ['phone', {width: 390, height: 844, isMobile: name === 'chromium', hasTouch: name === 'chromium'}]]) {
            const page = await open(browser, served + '?symbols', viewport);
            await click(await find(page, 'radio', 'Вариант V'));
            await click(await find(page, 'button', 'син'));
            await click(await find(page, 'button', cellName(1, 4, null)));
            await page.screenshot({path: path.join(shotsDir, `${name}-${label}.png`), fullPage: false});
            // Nothing cut off at the sides: every control within the width the page shows.
            const cut = await page.evaluate(() => {
                const visible = document.getElementById('stage').clientWidth;
                return [...document.querySelectorAll('#window button, #window label, #window textarea:not([hidden]), #window h1')]
                    .map((e) => [e.getAttribute('aria-label') || e.textContent.trim().slice(0, 20), e.getBoundingClientRect()])
                    .filter(([, box]) => box.left < 0 || box.right > visible)
                    .map(([label, box]) => `${label} ${Math.round(box.left)}..${Math.round(box.right)} of ${visible}`);
            });
            expect(cut.length === 0, `${label}: cut off at the sides: ${cut.join(', ')}`);
            await close(page);
        }
    });
}

if (browsers.includes('chromium')) {
    test('chromium: a phone in portrait, played with taps: every target at least 24 × 24, nothing sideways', 60000,
        async (browser) => {
            for (const viewport of [{width: 390, height: 844}, {width: 320, height: 640}, {width: 844, height: 390}]) {
                const page = await open(browser, served, {...viewport, isMobile: true, hasTouch: true, deviceScaleFactor: 3});
                const small = await page.evaluate(() => {
                    const targets = [...document.querySelectorAll('button:not(:disabled), label')];
                    return targets.map((e) => [e.getAttribute('aria-label') || e.textContent.trim(), e.getBoundingClientRect()])
                        .filter(([, box]) => box.width < 24 || box.height < 24)
                        .map(([label, box]) => `${label} ${Math.round(box.width)}×${Math.round(box.height)}`);
                });
                expect(small.length === 0, `at ${viewport.width}×${viewport.height}, under 24 × 24: ${small.join(', ')}`);
                const sideways = await page.evaluate(() => {
                    const stage = document.getElementById('stage');
                    return Math.max(stage.scrollWidth, document.documentElement.scrollWidth) - window.innerWidth;
                });
                expect(sideways <= 0, `at ${viewport.width}×${viewport.height}, ${sideways} px scroll sideways`);
                if (viewport.width === 390) await playVariant(page, 2, true);
                await close(page);
            }
        });

    test('chromium: ready over a 2 Mbit/s line with 150 ms latency, the cache off', 30000, async (browser) => {
        const page = await browser.newPage();
        const cdp = await page.createCDPSession();
        await cdp.send('Network.enable');
        await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
        // Over the line, not from the worker's cache that the tests before it left.
        await cdp.send('Network.setBypassServiceWorker', {bypass: true});
        await cdp.send('Network.emulateNetworkConditions',
            {offline: false, latency: 150, downloadThroughput: 2e6 / 8, uploadThroughput: 2e6 / 8});
        await page.goto(served);
        await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0, {timeout: 20000});
        const ready = await page.evaluate(() => performance.getEntriesByName('exercise-ready')[0].startTime);
        console.log(`    ready after ${Math.round(ready)} ms`);
        await playVariant(page, 0);
        await page.close();
    });

    test('chromium: axe-core with the WCAG 2.2 AA rules finds nothing serious or critical', 60000, async (browser) => {
        const axe = await readFile(require.resolve('axe-core/axe.min.js'), 'utf8');
        for (const viewport of [{width: 1024, height: 768}, {width: 390, height: 844, isMobile: true, hasTouch: true}]) {
            const page = await browser.newPage();
            await page.setBypassCSP(true); // to let axe in
            await page.setViewport(viewport);
            await page.goto(served + '?symbols');
            await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0, {timeout: 15000});
            for (const step of ['start', 'variant']) {
                if (step === 'variant') {
                    await click(await find(page, 'radio', 'Вариант II'));
                    await click(await find(page, 'button', cellName(0, 4, null)));
                }
                await page.addScriptTag({content: axe});
                const found = await page.evaluate(async () => {
                    const result = await window.axe.run(document, {
                        runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']},
                    });
                    return result.violations.map((v) => `${v.impact} ${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
                });
                const serious = found.filter((v) => v.startsWith('serious') || v.startsWith('critical'));
                if (found.length) console.log(`    axe at ${viewport.width}, ${step}: ${found.join('; ')}`);
                expect(serious.length === 0, serious.join('; '));
            }
            await page.close();
        }
    });

    test('chromium: a call out of range gets a RangeError at the boundary, and the page plays on', 30000, async (browser) => {
        const page = await open(browser, single);
        const errors = await page.evaluate(() => {
            const m = window.exercise.model;
            const tries = [() => m.chooseColour(7), () => m.chooseColour(-1), () => m.colourCell(18),
                () => m.chooseVariant(5), () => m.chooseVariant(65536), () => m.patternAt(4, 0), () => m.chooseColour(1.5)];
            return tries.map((t) => {
                try {
                    t();
                    return 'no error';
                } catch (error) {
                    return `${error.constructor.name}: ${error.message}`;
                }
            });
        });
        expectEqual(errors[0], 'RangeError: chooseColour: colour index 7 is outside 0 to 6', 'chooseColour(7)');
        expectEqual(errors[2], 'RangeError: colourCell: cell index 18 is outside 0 to 17', 'colourCell(18)');
        expectEqual(errors[3], 'RangeError: chooseVariant: variant number 5 is outside 0 to 4', 'chooseVariant(5)');
        expect(errors.every((e) => e.startsWith('RangeError: ')), 'every bad call a RangeError: ' + errors.join(' | '));
        await playVariant(page, 4);
        await close(page);
    });

    test('chromium: ?symbols starts with the symbols, the toggle turns them off and on', 30000, async (browser) => {
        const page = await open(browser, single + '?symbols');
        const toggle = await find(page, 'button', 'Означения на цветовете');
        const symbols = () => page.evaluate(() => document.querySelectorAll('svg').length);
        expectEqual(await pressed(toggle), 'true', 'the toggle pressed with ?symbols');
        expectEqual(await symbols(), 7 + 12, 'a symbol on each swatch and in each given dot');
        await toggle.click();
        expectEqual(await symbols(), 0, 'the toggle hides them');
        await toggle.click();
        expectEqual(await symbols(), 19, 'and shows them again');
        await close(page);
    });

    test('chromium: without scripts or WebAssembly the page says so in Bulgarian', 30000, async (browser) => {
        for (const setUp of ['no scripts', 'no WebAssembly']) {
            const page = await browser.newPage();
            if (setUp === 'no scripts') await page.setJavaScriptEnabled(false);
            else await page.evaluateOnNewDocument(() => delete window.WebAssembly);
            await page.goto(single);
            await sleep(500);
            const shown = await page.evaluate(() => {
                const visible = (e) => e && e.getClientRects().length > 0;
                return {message: [...document.querySelectorAll('p')].filter(visible).map((p) => p.textContent).join(),
                    exercise: visible(document.querySelector('[role="radio"], input'))};
            });
            expect(shown.message.includes('не може да се отвори'), `${setUp}: the message shows: ${shown.message}`);
            expect(!shown.exercise, `${setUp}: no half-built exercise`);
            await page.close();
        }
    });
}

// ---- What is heard, what the model holds, the boundary, and the page that cannot start ----

const SymbolsShown = 'Означенията на цветовете са показани';
const SymbolsHidden = 'Означенията на цветовете са скрити';
// Each reason the page gives for not starting, as a teacher reads it.
const Unavailable = {
    noscript: 'Упражнението не може да се отвори: в този браузър JavaScript е изключен. Включете JavaScript в ' +
        'настройките на браузъра и заредете страницата отново.',
    webassembly: 'Упражнението не може да се отвори в този браузър: той не изпълнява WebAssembly (или WebAssembly ' +
        'е изключен в настройките му). Отворете страницата в по-нов браузър – Firefox, Chrome, Edge или Safari – ' +
        'или помолете администратора на компютъра да включи WebAssembly.',
    browser: 'Упражнението не може да се отвори в този браузър: той е твърде стар. Отворете страницата в по-нов ' +
        'браузър – Firefox, Chrome, Edge или Safari.',
    damaged: 'Упражнението не може да се отвори: файлът е повреден или непълен. Копирайте или изтеглете файла отново.',
};
// What the page shows as text, and whether any of the exercise shows.
const shownText = (page) => page.evaluate(() => ({
    text: document.body.innerText.replace(/\s+/g, ' ').trim(),
    exercise: [...document.querySelectorAll('#window button, #window input')].some((e) => e.getClientRects().length > 0),
}));
// The page as it reads once it has given up (or started), whichever comes first.
async function settled(page) {
    await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0 ||
        document.body?.innerText.trim().length > 0, {timeout: 10000});
    return shownText(page);
}

// Everything the live region says from the page's start, as a screen reader is told it.
function listen(page) {
    return page.evaluateOnNewDocument(() => {
        window.heard = [];
        document.addEventListener('DOMContentLoaded', () => {
            const region = document.querySelector('[role="status"]');
            new MutationObserver(() => window.heard.push(region.textContent)).observe(region,
                {childList: true, characterData: true, subtree: true});
        });
    });
}
// What the pupil's action makes the screen reader say: each new text of the live region.
// The same words as before would not be news to it: each text must differ from the last.
async function hears(page, action, expected, what) {
    const before = await page.evaluate(() => window.heard.length);
    await action();
    const heard = await page.evaluate(async (from) => {
        await new Promise(requestAnimationFrame);
        return {now: window.heard.slice(from), last: from > 0 ? window.heard[from - 1] : ''};
    }, before);
    expectEqual(JSON.stringify(heard.now.map((t) => t.replace(/\u00a0/g, '').trim())), JSON.stringify(expected), what);
    heard.now.forEach((text, i) => expect(text !== (i ? heard.now[i - 1] : heard.last), `${what}: the same text again, not news`));
}

// Every cell as the page shows it (the colour in its name and its dot's colour) and as the
// model holds it (the pattern in the given cells, the entries in the open ones).
const shownAndHeld = (page) => page.evaluate((palette) => {
    const m = window.exercise.model;
    const cells = [...document.querySelectorAll('#window .cell')];
    return cells.map((cell, i) => {
        const row = Math.floor(i / 6);
        const column = i % 6;
        const dot = cell.querySelector('.dot');
        const held = column < 4 ? m.patternAt(row, column) : m.entryAt(row, column);
        const name = cell.getAttribute('aria-label').split(', ')[2];
        const drawn = dot.hidden ? 'none' : getComputedStyle(dot).backgroundColor;
        return {shown: `${name} ${drawn}`, held: held === 15 ? 'празен none' : `${palette[held]}`};
    });
}, ColourNames.map((name, i) => `${name} rgb(${rgb(Palette[i]).join(', ')})`));
async function expectShownAsHeld(page, what) {
    const wrong = (await shownAndHeld(page)).map((c, i) => (c.shown === c.held ? null : `cell ${i} shows ${c.shown}, the model holds ${c.held}`))
        .filter(Boolean);
    expect(wrong.length === 0, `${what}: ${wrong.join('; ')}`);
}

if (browsers.includes('chromium')) {
    test('chromium: what a screen reader hears: each colour, cell, F2 and the toggle, "Чисти", both verdicts, twice', 60000,
        async (browser) => {
            const page = await open(browser, served, undefined, listen);
            await hears(page, async () => click(await find(page, 'radio', Variants[0])), [ColourAllRest], 'a variant');
            // Every digit chooses its colour, pressed and said.
            for (let digit = 1; digit <= 7; ++digit) {
                await hears(page, () => page.keyboard.press(String(digit)), [`${ColourNames[digit - 1]}, избран цвят`], `the digit ${digit}`);
                expectEqual(await pressed(await find(page, 'button', ColourNames[digit - 1])), 'true', `the digit ${digit} presses its colour`);
            }
            await hears(page, async () => click(await find(page, 'button', 'син')), ['син, избран цвят'], 'a swatch clicked');
            await hears(page, async () => click(await find(page, 'button', cellName(1, 4, null))), ['син'], 'a cell coloured');
            await hears(page, () => page.keyboard.press('F2'), [SymbolsShown], 'F2');
            await hears(page, () => page.keyboard.press('F2'), [SymbolsHidden], 'F2 again');
            const toggle = await find(page, 'button', 'Означения на цветовете');
            await hears(page, () => toggle.click(), [SymbolsShown], 'the toggle');
            await hears(page, () => toggle.click(), [SymbolsHidden], 'the toggle again');
            await hears(page, async () => click(await find(page, 'button', 'Провери')), [Wrong], 'a wrong verdict');
            await hears(page, async () => click(await find(page, 'button', 'Провери')), [Wrong], 'the same verdict twice');
            // "Чисти" says nothing, as the desktop's window; the old verdict is gone from the region.
            await hears(page, async () => click(await find(page, 'button', 'Чисти')), [''], '"Чисти"');
            expectEqual(await announced(page), '', 'the live region after "Чисти"');
            expectEqual(await message(page), '', 'the message box after "Чисти"');
            await hears(page, async () => click(await find(page, 'button', 'Чисти')), [], '"Чисти" again');
            await hears(page, async () => click(await find(page, 'button', 'Провери')), [Wrong], 'a verdict after "Чисти"');
            for (let row = 0; row < 3; ++row) {
                for (const column of [4, 5]) {
                    await click(await find(page, 'button', ColourNames[Patterns[0][row][column]]));
                    await click(await find(page, 'button', cellName(row, column, null)));
                }
            }
            await hears(page, async () => click(await find(page, 'button', 'Провери')), [Right], 'a right verdict');
            await hears(page, async () => click(await find(page, 'button', 'Провери')), [Right], 'the right verdict twice');
            await close(page);
        });

    test('chromium: each row\'s description after each variant, and nothing unlabelled in the reading order', 30000,
        async (browser) => {
            const page = await open(browser, served);
            const described = async () => {
                const tree = await page.accessibility.snapshot({interestingOnly: true});
                const found = {};
                const walk = (node) => {
                    if (node.role === 'button' && /, кръг [56],/.test(node.name ?? '')) found[node.name] = node.description ?? '';
                    for (const child of node.children ?? []) walk(child);
                };
                walk(tree);
                return found;
            };
            const rowsDescribed = async (colours, what) => {
                const found = await described();
                for (let row = 0; row < 3; ++row) {
                    for (const column of [4, 5]) {
                        const name = cellName(row, column, null);
                        expectEqual(found[name], colours(row).map((c) => ColourNames[c]).join(', '), `${what}: ${name}'s description`);
                    }
                }
            };
            await rowsDescribed(() => [0, 1, 2, 3], 'at the start');
            for (const variant of [4, 0, 2, 1, 3]) {
                await click(await find(page, 'radio', Variants[variant]));
                await rowsDescribed((row) => Patterns[variant][row].slice(0, 4), Variants[variant]);
            }
            // Read from top to bottom, every text is said as part of something that it names,
            // describes or holds as its value, or by the live region.
            await click(await find(page, 'button', 'Провери'));
            const stray = [];
            const says = (a, text) => [a.name, a.description, a.value].some((t) => typeof t === 'string' && t.includes(text));
            const walk = (node, within) => {
                if (node.role === 'StaticText' && !within.some((a) => a.role === 'status' || says(a, node.name.trim()))) {
                    stray.push(`"${node.name}" in ${within.map((a) => a.role).join(' > ')}`);
                }
                for (const child of node.children ?? []) walk(child, [...within, node]);
            };
            walk(await page.accessibility.snapshot({interestingOnly: false}), []);
            expect(stray.length === 0, 'text read with no name: ' + stray.join('; '));
            await close(page);
        });

    test('chromium: the chosen variant chosen again starts it again; variants switched and back show what the model holds', 30000,
        async (browser) => {
            const page = await open(browser, served, undefined, listen);
            const colour = async (row, column, c) => {
                await click(await find(page, 'button', ColourNames[c]));
                await click(await find(page, 'button', cellName(row, column, null)));
            };
            await click(await find(page, 'radio', Variants[2]));
            await colour(0, 4, 3);
            await colour(2, 5, 6);
            await click(await find(page, 'button', 'Провери'));
            await expectShownAsHeld(page, 'Вариант III, two cells coloured');
            // By mouse and by the keyboard's Space, as the desktop's window does.
            for (const how of ['click', 'Space']) {
                await hears(page, async () => {
                    const radio = await find(page, 'radio', Variants[2]);
                    if (how === 'click') await radio.click();
                    else await radio.focus(), await page.keyboard.press(' ');
                }, [ColourAllRest], `Вариант III chosen again (${how})`);
                expectEqual(await message(page), ColourAllRest, `the message after Вариант III again (${how})`);
                await expectButtons(page, [0, 1, 2].flatMap((row) => [4, 5].map((column) => cellName(row, column, null))));
                expectEqual(await pressed(await find(page, 'button', 'червен')), 'true', `red chosen again (${how})`);
                await expectShownAsHeld(page, `Вариант III again (${how})`);
                await colour(1, 5, 4);
            }
            await colour(0, 4, 1);
            for (const variant of [0, 4, 2]) {
                await click(await find(page, 'radio', Variants[variant]));
                await expectShownAsHeld(page, `switched to ${Variants[variant]}`);
                await colour(1, 4, variant);
                await expectShownAsHeld(page, `${Variants[variant]}, a cell coloured`);
            }
            await close(page);
        });

    test('chromium: ?symbols, its name and value in any case: on, off, and anything else off with one note', 30000,
        async (browser) => {
            // [address's query, symbols shown, a note on the console]
            const cases = [['', false, false], ['?symbols', true, false], ['?symbols=', true, false],
                ['?symbols=1', true, false], ['?symbols=true', true, false], ['?symbols=yes', true, false],
                ['?symbols=on', true, false], ['?SYMBOLS=On', true, false], ['?Symbols=TRUE', true, false],
                ['?symbols=0', false, false], ['?symbols=false', false, false], ['?symbols=no', false, false],
                ['?symbols=off', false, false], ['?symbols=OFF', false, false], ['?symbols=No', false, false],
                ['?symbols=maybe', false, true], ['?symbols=2', false, true], ['?other=1&symbols=0', false, false]];
            const page = await open(browser, single);
            for (const [query, on, noted] of cases) {
                page.notes.length = 0;
                await page.goto(single + query);
                await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0, {timeout: 10000});
                const shown = await page.evaluate(() => ({
                    pressed: document.getElementById('symbols').getAttribute('aria-pressed'),
                    symbols: document.querySelectorAll('#window svg').length,
                }));
                expectEqual(`${shown.pressed} ${shown.symbols}`, on ? 'true 19' : 'false 0', `${query || 'no query'}: the toggle and the symbols`);
                expectEqual(page.notes.filter((n) => n.includes('?symbols')).length, noted ? 1 : 0, `${query || 'no query'}: notes on the console`);
            }
            await close(page);
        });

    test('chromium: the boundary: a wrong count, a value no whole number or outside the page\'s ranges is a RangeError, and nothing changes',
        30000, async (browser) => {
            const page = await open(browser, single);
            await click(await find(page, 'radio', Variants[1]));
            await click(await find(page, 'button', 'син'));
            await click(await find(page, 'button', cellName(1, 5, null)));
            await click(await find(page, 'button', 'Провери'));
            // [the call, its arguments, the error it must raise]
            const bad = [
                ['chooseVariant', [], 'chooseVariant: takes 1 argument, given 0'],
                ['chooseVariant', [1, 2], 'chooseVariant: takes 1 argument, given 2'],
                ['chooseVariant', [-1], 'chooseVariant: variant number -1 is outside 0 to 4'],
                ['chooseVariant', [5], 'chooseVariant: variant number 5 is outside 0 to 4'],
                ['chooseVariant', [65536], 'chooseVariant: 65536 is not a 16-bit whole number'],
                ['chooseVariant', [2 ** 32], 'chooseVariant: 4294967296 is not a 16-bit whole number'],
                ['chooseColour', [], 'chooseColour: takes 1 argument, given 0'],
                ['chooseColour', [1, 2], 'chooseColour: takes 1 argument, given 2'],
                ['chooseColour', [7], 'chooseColour: colour index 7 is outside 0 to 6'],
                ['chooseColour', [-1], 'chooseColour: colour index -1 is outside 0 to 6'],
                ['chooseColour', [1.5], 'chooseColour: 1.5 is not a 16-bit whole number'],
                ['chooseColour', ['1'], 'chooseColour: 1 is not a 16-bit whole number'],
                ['chooseColour', [null], 'chooseColour: null is not a 16-bit whole number'],
                ['chooseColour', [NaN], 'chooseColour: NaN is not a 16-bit whole number'],
                ['colourCell', [], 'colourCell: takes 1 argument, given 0'],
                ['colourCell', [0], 'colourCell: cell index 0 is a given cell, not one of 4, 5, 10, 11, 16, 17'],
                ['colourCell', [9], 'colourCell: cell index 9 is a given cell, not one of 4, 5, 10, 11, 16, 17'],
                ['colourCell', [18], 'colourCell: cell index 18 is outside 0 to 17'],
                ['colourCell', [4, 1], 'colourCell: takes 1 argument, given 2'],
                ['patternAt', [0], 'patternAt: takes 2 arguments, given 1'],
                ['patternAt', [3, 0], 'patternAt: row 3 is outside 0 to 2'],
                ['entryAt', [0, 6], 'entryAt: column 6 is outside 0 to 5'],
                ['entryAt', [0, -1], 'entryAt: column -1 is outside 0 to 5'],
                ['clear', [1], 'clear: takes 0 arguments, given 1'],
                ['check', [0], 'check: takes 0 arguments, given 1'],
                ['start', [undefined], 'start: takes 0 arguments, given 1'],
            ];
            const state = () => page.evaluate(() => {
                const m = window.exercise.model;
                const cells = [];
                for (let row = 0; row < 3; ++row) for (let column = 0; column < 6; ++column) cells.push(m.patternAt(row, column), m.entryAt(row, column));
                return JSON.stringify({cells, colour: m.selectedColourIndex(), verdict: m.check().message,
                    shown: [...document.querySelectorAll('#window button, #window textarea')].map((e) => e.getAttribute('aria-label') + (e.value ?? '') + e.getAttribute('aria-pressed'))});
            });
            const before = await state();
            for (const [name, values, error] of bad) {
                const raised = await page.evaluate((name, values) => {
                    try {
                        window.exercise.model[name](...values.map((v) => (v === 'NaN' ? NaN : v)));
                        return 'no error';
                    } catch (e) {
                        return `${e.constructor.name}: ${e.message}`;
                    }
                }, name, values.map((v) => (Number.isNaN(v) ? 'NaN' : v)));
                expectEqual(raised, 'RangeError: ' + error, `${name}(${values.map(String).join(', ')})`);
                expectEqual(await state(), before, `the model and the page after ${name}(${values.map(String).join(', ')})`);
            }
            // Every value in range is taken.
            const taken = await page.evaluate(() => {
                const m = window.exercise.model;
                const wrong = [];
                const tryCall = (name, ...values) => {
                    try {
                        m[name](...values);
                    } catch (e) {
                        wrong.push(`${name}(${values}): ${e.message}`);
                    }
                };
                for (let v = 0; v < 5; ++v) tryCall('chooseVariant', v);
                for (let c = 0; c < 7; ++c) tryCall('chooseColour', c);
                for (const cell of [4, 5, 10, 11, 16, 17]) tryCall('colourCell', cell);
                for (let row = 0; row < 3; ++row) for (let column = 0; column < 6; ++column) tryCall('patternAt', row, column), tryCall('entryAt', row, column);
                for (const name of ['start', 'check', 'clear', 'selectedColourIndex']) tryCall(name);
                return wrong;
            });
            expect(taken.length === 0, 'values in range refused: ' + taken.join('; '));
            await close(page);
        });

    test('chromium: the Content-Security-Policy of the site and of the single file allows only the page\'s own parts', 10000,
        async () => {
            const policies = [['site', path.join(siteDir, 'index.html')], ['single file', singleFile]];
            for (const [which, file] of policies) {
                const html = readFileSync(file, 'utf8');
                const policy = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)?.[1];
                expect(policy, `${which}: a policy`);
                const hashOf = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
                const inline = (tag) => [...html.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g'))].map((m) => hashOf(m[1]));
                const scripts = inline('script');
                const styles = inline('style');
                // What each directive may name: the page's inline parts by their hashes, data: for its font and
                // icon, which it holds in itself; the site's own files only for its manifest, its icons for a
                // home screen and its service worker.
                const site = which === 'site';
                const allowed = {
                    'default-src': ["'none'"],
                    'script-src': [...scripts, "'wasm-unsafe-eval'"],
                    'style-src': styles,
                    'font-src': ['data:'],
                    'img-src': site ? ["'self'", 'data:'] : ['data:'],
                    'base-uri': ["'none'"],
                    'form-action': ["'none'"],
                    ...(site ? {'manifest-src': ["'self'"], 'worker-src': ["'self'"]} : {}),
                };
                const directives = policy.split(';').map((d) => d.trim().split(/\s+/)).filter((d) => d[0]);
                const named = directives.map((d) => d[0]);
                expectEqual(JSON.stringify([...named].sort()), JSON.stringify(Object.keys(allowed).sort()), `${which}: the directives`);
                for (const [directive, ...sources] of directives) {
                    const beyond = sources.filter((source) => !allowed[directive].includes(source));
                    expect(beyond.length === 0, `${which}: ${directive} allows ${beyond.join(' ')}`);
                }
                // Every inline script and style is named by its hash; nothing else inline runs.
                const scriptSources = directives.find((d) => d[0] === 'script-src').slice(1);
                for (const hash of scripts) expect(scriptSources.includes(hash), `${which}: an inline script not in the policy`);
                expect(!/<script[^>]*\son\w+=|\son(load|error|click)=/.test(html), `${which}: an inline event handler`);
            }
        });

    test('chromium: the exercise that cannot start says why and what to do, in each case', 60000, async (browser) => {
        // [what goes wrong, the address, how the browser is set up, the reason shown]
        const cases = [
            ['scripts off', single, (page) => page.setJavaScriptEnabled(false), 'noscript'],
            ['no WebAssembly, the single file', single, (page) => page.evaluateOnNewDocument(() => delete window.WebAssembly), 'webassembly'],
            ['no WebAssembly, served', served, (page) => page.evaluateOnNewDocument(() => delete window.WebAssembly), 'webassembly'],
            ['the file cut short in its model', served + '~cut-in-model/', null, 'damaged'],
            ['the file cut short in its script', served + '~cut-in-script/', null, 'damaged'],
            ['half the model, the rest whole', served + '~model-cut/', null, 'damaged'],
            ['a browser that cannot parse the page\'s script', served + '~unparsable/', null, 'browser'],
            ['a browser that knows no policy for compiling WebAssembly', served + '~too-old/', null, 'browser'],
        ];
        for (const [what, url, setUp, reason] of cases) {
            const page = await browser.newPage();
            if (setUp) await setUp(page);
            await page.goto(url);
            // Without scripts nothing waits in the page: its text is there once it has loaded.
            const shown = reason === 'noscript' ? await shownText(page) : await settled(page);
            expectEqual(shown.text, Unavailable[reason], what);
            expect(!shown.exercise, `${what}: no half-built exercise`);
            await page.close();
        }
    });

    test('chromium: the site\'s page opened from its folder plays, as the single file does', 20000, async (browser) => {
        const page = await open(browser, 'file://' + path.resolve(siteDir, 'index.html'));
        await playVariant(page, 3);
        await close(page);
    });

    test('chromium: no failure text is painted while the page loads, on a slow line and a slow processor', 30000, async (browser) => {
        for (const url of [served, single]) {
            const page = await browser.newPage();
            const cdp = await page.createCDPSession();
            await cdp.send('Network.enable');
            await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
            // Over the line, not from the worker's cache that the tests before it left.
            await cdp.send('Network.setBypassServiceWorker', {bypass: true});
            await cdp.send('Network.emulateNetworkConditions', {offline: false, latency: 150, downloadThroughput: 1e6 / 8, uploadThroughput: 1e6 / 8});
            await cdp.send('Emulation.setCPUThrottlingRate', {rate: 6});
            await page.evaluateOnNewDocument(watchForFailureText);
            await page.goto(url);
            await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0, {timeout: 20000});
            const seen = await page.evaluate(() => window.failureSeen);
            expect(seen.frames > 0 || seen.readyFirst, `${url}: nothing watched`);
            expect(seen.text === null, `${url}: painted while loading: ${seen.text}`);
            await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
            await page.close();
        }
    });
}

// Once the document is parsed and at every frame from its start until the exercise is
// ready: any text shown (a failure's, or any other). Firefox may paint no frame at all
// before the page is ready; the parsed document is what its first paint would show.
function watchForFailureText() {
    window.failureSeen = {frames: 0, text: null, readyFirst: false};
    const look = (repeat) => {
        if (performance.getEntriesByName('exercise-ready').length > 0) {
            // Ready before anything could be painted: the watcher looked, and there was nothing to see.
            if (window.failureSeen.frames === 0) window.failureSeen.readyFirst = true;
            return;
        }
        ++window.failureSeen.frames;
        const body = document.body;
        const text = body ? body.innerText.trim() : '';
        if (text && window.failureSeen.text === null) window.failureSeen.text = text.slice(0, 100);
        if (repeat) requestAnimationFrame(() => look(true));
    };
    requestAnimationFrame(() => look(true));
    document.addEventListener('DOMContentLoaded', () => look(false));
}

if (browsers.includes('firefox')) {
    test('firefox: nothing painted while the page loads; the site opens from its folder; WebAssembly off is said', 60000, async (browser) => {
        for (const url of [served, single, 'file://' + path.resolve(siteDir, 'index.html')]) {
            const page = await browser.newPage();
            await page.evaluateOnNewDocument(watchForFailureText);
            await page.goto(url);
            await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0, {timeout: 20000});
            const seen = await page.evaluate(() => window.failureSeen);
            expect((seen.frames > 0 || seen.readyFirst) && seen.text === null, `${url}: painted while loading (${seen.frames} frames): ${seen.text}`);
            await page.close();
        }
        // Its own browser: WebAssembly off in the preferences, as an administrator may set it.
        const off = await launch('firefox', {'javascript.options.wasm': false});
        try {
            for (const url of [served, single]) {
                const page = await off.newPage();
                await page.goto(url);
                const shown = await settled(page);
                expectEqual(shown.text, Unavailable.webassembly, `WebAssembly off, ${url}`);
                expect(!shown.exercise, 'no half-built exercise');
                await page.close();
            }
        } finally {
            await off.close();
            rmSync(off.profile, {recursive: true, force: true});
        }
    });
}

// ---- Pixels: screenshots and printed pages read back ----

// The palette as the pupil sees it, and the ink of a symbol on each colour.
const Palette = ['#c00000', '#c0c000', '#00c000', '#00c0c0', '#0000c0', '#c000c0', '#000000'];
const Inks = ['#ffffff', '#000000', '#000000', '#000000', '#ffffff', '#ffffff', '#ffffff'];
const WindowColour = '#c0c0ff';
const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
const near = (pixel, hex, tolerance) => rgb(hex).every((value, i) => Math.abs(pixel[i] - value) <= tolerance);

// A binary PPM (P6), as pdftoppm writes it.
function decodePpm(buffer) {
    const header = buffer.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
    expect(header, 'a P6 image');
    const [width, height] = [Number(header[1]), Number(header[2])];
    const start = header[0].length;
    return {width, height, at: (x, y) => [...buffer.subarray(start + (y * width + x) * 3, start + (y * width + x) * 3 + 3)]};
}

// The colours of the pixels on a grid over each box, a swatch's face or a dot, but for its
// edges: over its middle half, or with `edge` 0.1 all but a tenth each side.
async function sampled(page, boxes, grid, edge = 0.25) {
    // Boxes are on the page; a short viewport shows them a screenful at a time.
    const height = page.viewport().height;
    let shown = null;
    const results = [];
    for (const onPage of boxes) {
        if (!shown || onPage.y < shown.scroll || onPage.y + onPage.height > shown.scroll + height) {
            const scroll = await page.evaluate((y) => {
                const stage = document.getElementById('stage');
                stage.scrollTo(0, y);
                return stage.scrollTop;
            }, Math.max(0, onPage.y - 8));
            shown = {scroll, image: decodePng(await page.screenshot({type: 'png'}))};
        }
        const image = shown.image;
        const box = {...onPage, y: onPage.y - shown.scroll};
        const pixels = [];
        for (let i = 0; i < grid; ++i) {
            for (let j = 0; j < grid; ++j) {
                const x = Math.round(box.x + box.width * (edge + ((1 - 2 * edge) * i) / (grid - 1)));
                const y = Math.round(box.y + box.height * (edge + ((1 - 2 * edge) * j) / (grid - 1)));
                pixels.push(image.at(x, y));
            }
        }
        results.push(pixels);
    }
    return results;
}
// Where the swatches' faces and the dots are, in the viewport.
const facesAndDots = (page) => page.evaluate(() => {
    const scroll = document.getElementById('stage').scrollTop;
    const box = (e) => {
        const r = e.getBoundingClientRect();
        return {x: r.x, y: r.y + scroll, width: r.width, height: r.height};
    };
    return {faces: [...document.querySelectorAll('.swatch')].map(box),
        dots: [...document.querySelectorAll('.dot')].map(box)};
});

async function emulateForcedColours(page, scheme) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setEmulatedMedia', {features: scheme === 'none' ? [] : [
        {name: 'forced-colors', value: 'active'}, {name: 'prefers-color-scheme', value: scheme}]});
}

// Вариант IV gives the rows six of the colours; the pupil's six cells take black and five others.
const PixelVariant = 3;
const PupilColours = [6, 0, 1, 2, 3, 4];
async function colourEveryDot(page, touch) {
    await click(await find(page, 'radio', Variants[PixelVariant]), touch);
    for (let i = 0; i < 6; ++i) {
        const [row, column] = [Math.floor(i / 2), 4 + (i % 2)];
        await click(await find(page, 'button', ColourNames[PupilColours[i]]), touch);
        await click(await find(page, 'button', cellName(row, column, null)), touch);
    }
}
const dotColour = (cell) => {
    const [row, column] = [Math.floor(cell / 6), cell % 6];
    return column < 4 ? Patterns[PixelVariant][row][column] : PupilColours[row * 2 + column - 4];
};

// Every swatch and every dot in its exact colour, and with the symbols on, their ink on it too.
async function expectExactColours(page, where) {
    const {faces, dots} = await facesAndDots(page);
    const wrong = [];
    const [faceSamples, dotSamples] = [await sampled(page, faces, 3), await sampled(page, dots, 3)];
    faceSamples.forEach((pixels, i) => {
        const off = pixels.filter((p) => !near(p, Palette[i], 1));
        if (off.length) wrong.push(`swatch ${ColourNames[i]} shows ${JSON.stringify(off[0])}`);
    });
    dotSamples.forEach((pixels, cell) => {
        const off = pixels.filter((p) => !near(p, Palette[dotColour(cell)], 1));
        if (off.length) wrong.push(`dot ${cell} (${ColourNames[dotColour(cell)]}) shows ${JSON.stringify(off[0])}`);
    });
    await page.keyboard.press('F2');
    // The chosen swatch's mark leaves its colour only near the face's edge.
    const [faceSymbols, dotSymbols] = [await sampled(page, faces, 9, 0.1), await sampled(page, dots, 7)];
    const both = (pixels, colour) => pixels.some((p) => near(p, Palette[colour], 1)) && pixels.some((p) => near(p, Inks[colour], 1));
    faceSymbols.forEach((pixels, i) => both(pixels, i) || wrong.push(`no ${ColourNames[i]} symbol on its swatch`));
    dotSymbols.forEach((pixels, cell) => both(pixels, dotColour(cell)) || wrong.push(`no symbol in dot ${cell}`));
    await page.keyboard.press('F2');
    expect(wrong.length === 0, `${where}: ${wrong.join('; ')}`);
}

const PixelLayouts = [
    ['the window', {width: 1024, height: 768}],
    ['one column', {width: 390, height: 844, isMobile: true, hasTouch: true}],
    ['one column, the palette on two rows', {width: 320, height: 568, isMobile: true, hasTouch: true}],
    ['two columns', {width: 844, height: 390, isMobile: true, hasTouch: true}],
    ['the window, for touch', {width: 1280, height: 1024, hasTouch: true}],
];
if (browsers.includes('chromium')) {
    test('chromium: each swatch and dot in the palette\'s exact colour, in every layout, in contrast themes light and dark',
        60000, async (browser) => {
            for (const scheme of ['none', 'light', 'dark']) {
                for (const [layout, viewport] of PixelLayouts) {
                    const page = await browser.newPage();
                    page.problems = [];
                    await emulateForcedColours(page, scheme);
                    await page.setViewport(viewport);
                    await page.goto(served);
                    await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0, {timeout: 15000});
                    await colourEveryDot(page, viewport.hasTouch);
                    await expectExactColours(page, `${layout}, forced colours ${scheme}`);
                    if (scheme !== 'none') {
                        // Outside the window the theme rules: the toggle is in the theme's colours.
                        const toggle = await page.evaluate(() => getComputedStyle(document.getElementById('symbols')).backgroundColor);
                        expect(toggle !== 'rgb(239, 239, 239)', `${layout}, ${scheme}: the toggle kept its own face ${toggle}`);
                    }
                    await close(page);
                }
            }
        });
}
for (const scheme of ['dark']) {
    // Firefox takes a contrast theme from its preferences, at launch.
    test(`firefox: each swatch and dot in the palette's exact colour in a ${scheme} contrast theme`, 30000, async () => {
        const browser = await launch('firefox', {'browser.display.document_color_use': 2,
            'browser.display.use_system_colors': false, 'browser.display.background_color': '#000000',
            'browser.display.foreground_color': '#ffffff'});
        try {
            for (const [layout, viewport] of PixelLayouts.slice(0, 2)) {
                const page = await open(browser, served, {width: viewport.width, height: viewport.height});
                const canvas = await page.evaluate(() => getComputedStyle(document.getElementById('stage')).backgroundColor);
                expectEqual(canvas, 'rgb(0, 0, 0)', 'the theme outside the window');
                await colourEveryDot(page, false);
                await expectExactColours(page, `firefox, ${layout}, ${scheme}`);
                await close(page);
            }
        } finally {
            await browser.close();
            rmSync(browser.profile, {recursive: true, force: true});
        }
    });
}

// ---- Print: a worksheet on A4 ----

for (const name of browsers) {
    test(`${name}: printed on A4, the window whole on one page, in colour, and nothing of the page beside it`, 30000,
        async (browser) => {
            // On a phone, the columns on screen; on paper, the window's own layout.
            const touch = name === 'chromium';
            const page = await open(browser, served, {width: 390, height: 844, isMobile: touch, hasTouch: touch});
            await colourEveryDot(page, touch);
            const facts = await page.evaluate(() => JSON.parse(document.getElementById('facts').textContent));
            const folder = mkdtempSync(path.join(tmpdir(), 'web-test-print-'));
            try {
                await page.pdf({path: path.join(folder, 'sheet.pdf'), format: 'A4'});
                execFileSync('pdftoppm', ['-r', '72', path.join(folder, 'sheet.pdf'), path.join(folder, 'page')]);
                const pages = readdirSync(folder).filter((f) => f.endsWith('.ppm'));
                expectEqual(pages.length, 1, 'pages printed');
                const sheet = decodePpm(readFileSync(path.join(folder, pages[0])));
                expect(Math.abs(sheet.width - 595) <= 1 && Math.abs(sheet.height - 842) <= 1, `an A4 page: ${sheet.width}×${sheet.height}`);
                // The window: the box of its colour.
                let [left, top, right, bottom] = [sheet.width, sheet.height, -1, -1];
                for (let y = 0; y < sheet.height; ++y) {
                    for (let x = 0; x < sheet.width; ++x) {
                        if (near(sheet.at(x, y), WindowColour, 2)) {
                            [left, top, right, bottom] = [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
                        }
                    }
                }
                const [w, h] = [right - left + 1, bottom - top + 1];
                expect(right > 0, 'the window\'s colour printed');
                expect(left >= 20 && right < sheet.width - 20 && top >= 20 && bottom < sheet.height - 20,
                    `the window within the page's margins: ${left}..${right} × ${top}..${bottom}`);
                expect(Math.abs(w / h - 465 / 376) < 0.02 && w > sheet.width * 0.75,
                    `the window's own layout, across the page: ${w}×${h}`);
                // Nothing printed beside the window: the paper stays white.
                const beside = [];
                for (let y = 0; y < sheet.height; y += 2) {
                    for (let x = 0; x < sheet.width; x += 2) {
                        const inside = x >= left - 2 && x <= right + 2 && y >= top - 2 && y <= bottom + 2;
                        if (!inside && !near(sheet.at(x, y), '#ffffff', 8)) beside.push(`${x},${y}`);
                    }
                }
                expect(beside.length === 0, `printed beside the window at ${beside.slice(0, 5).join(' ')}`);
                // Every control at its place in the window, in its colour.
                const k = w / 465;
                const frames = {};
                for (const c of facts.controls) if (c.role.endsWith('Frame')) frames[c.role] = c;
                const at = (c, fx, fy) => {
                    const frame = frames[c.in] || {left: 0, top: 0};
                    return sheet.at(Math.round(left + ((frame.left + c.left + c.width * fx) / 15) * k),
                        Math.round(top + ((frame.top + c.top + c.height * fy) / 15) * k));
                };
                const wrong = [];
                const check = (c, fx, fy, hex, what) => {
                    const pixel = at(c, fx, fy);
                    if (!near(pixel, hex, 4)) wrong.push(`${what} ${JSON.stringify(pixel)}, expected ${hex}`);
                };
                const byName = (name) => facts.controls.find((c) => c.name === name);
                for (let i = 0; i < 7; ++i) check(byName(`paletteButton(${i})`), 0.5, 0.5, Palette[i], `swatch ${ColourNames[i]}`);
                for (let cell = 0; cell < 18; ++cell) check(byName(`cell(${cell})`), 0.45, 0.45, Palette[dotColour(cell)], `dot ${cell}`);
                check(byName('checkButton'), 0.08, 0.5, '#00ff00', '"Провери"');
                check(byName('clearButton'), 0.08, 0.5, '#ff0000', '"Чисти"');
                check(byName('title'), 0.03, 0.5, '#ffc080', 'the title');
                for (let i = 0; i < 5; ++i) check(byName(`variant(${i})`), 0.95, 0.5, '#ff80ff', Variants[i]);
                check(byName('messageBox'), 0.5, 0.9, '#ffffff', 'the message box');
                expect(wrong.length === 0, wrong.join('; '));
            } finally {
                rmSync(folder, {recursive: true, force: true});
            }
            await close(page);
        });
}

// ---- Every layout: a matrix of viewports ----

// [width, height, coarse]: the screens pupils hold, and a pixel either side of each change of
// layout: the window's floor (24 px targets, or 44 for a finger) by width and by height; one
// column or two; the palette on one row or two; the variants one or two to a line.
const Screens = [
    [844, 390, true], [360, 640, true], [320, 568, true], [390, 844, true], [768, 1024, true], [810, 1080, true],
    [1024, 768, true], [1366, 768, true], [1366, 480, false], [1366, 768, false], [911, 512, false],
    [1920, 1080, false], [3840, 2160, false], [640, 400, false], [320, 200, false],
    [557, 800, false], [558, 800, false], [559, 800, false], [1000, 495, false], [1000, 496, false], [1000, 497, false],
    [1022, 1000, true], [1023, 1000, true], [1024, 1000, true], [1200, 871, true], [1200, 872, true], [1200, 873, true],
    [631, 400, false], [632, 400, false], [633, 400, false], [700, 699, true], [700, 700, true], [700, 701, true],
    [375, 700, true], [376, 700, true], [377, 700, true], [311, 600, true], [312, 600, true], [313, 600, true],
];

const Fullscreen = 'На цял екран';

// What the pupil can reach and see: controls within the width, the 44-pixel targets for a
// finger, Tab in the window's order going down the page, and each verdict in sight.
async function checkScreen(page, [width, height, coarse], variant) {
    const where = `${width}×${height}${coarse ? ' touch' : ''}`;
    const layout = await page.evaluate(() => {
        const stage = document.getElementById('stage');
        const controls = [...document.querySelectorAll('#window button, #window label, #window textarea:not([hidden]), #window h1, #symbols, #fullscreen:not([hidden])')];
        const cut = controls.map((e) => [e.getAttribute('aria-label') || e.textContent.trim().slice(0, 20), e.getBoundingClientRect()])
            .filter(([, box]) => box.left < 0 || box.right > stage.clientWidth + 0.5)
            .map(([label, box]) => `${label} ${Math.round(box.left)}..${Math.round(box.right)}`);
        return {cut, sideways: Math.max(stage.scrollWidth - stage.clientWidth, document.documentElement.scrollWidth - window.innerWidth)};
    });
    expect(layout.cut.length === 0, `${where}: beyond the width: ${layout.cut.join(', ')}`);
    expect(layout.sideways <= 0, `${where}: ${layout.sideways} px sideways`);
    if (coarse) {
        // A finger's target: a square of 44 centred on the control that hits nothing else.
        const small = await page.evaluate(() => {
            const targets = [...document.querySelectorAll('#window button:not(:disabled), #window label, #symbols, #fullscreen:not([hidden])')];
            const wrong = [];
            for (const target of targets) {
                target.scrollIntoView({block: 'center', inline: 'center'});
                const box = target.getBoundingClientRect();
                const [x, y] = [box.left + box.width / 2, box.top + box.height / 2];
                // Within the half pixel that layout rounds an edge to, each side.
                for (const [dx, dy] of [[-21, -21], [21, -21], [-21, 21], [21, 21], [0, -21], [0, 21], [-21, 0], [21, 0]]) {
                    const hit = document.elementFromPoint(x + dx, y + dy);
                    if (!hit || !target.contains(hit)) {
                        wrong.push(`${target.getAttribute('aria-label') || target.textContent.trim()} (${Math.round(box.width)}×${Math.round(box.height)})`);
                        break;
                    }
                }
            }
            document.getElementById('stage').scrollTo(0, 0);
            return wrong;
        });
        expect(small.length === 0, `${where}: a target under 44 × 44: ${small.join(', ')}`);
    }
    // Tab from the message box to the toggle, in the window's order.
    const order = ['Съобщение', ...[0, 1, 2].flatMap((row) => [4, 5].map((column) => cellName(row, column, null))),
        'Чисти', 'Вариант I', 'Провери', ...ColourNames, 'Означения на цветовете',
        ...(await page.evaluate(() => document.getElementById('fullscreen').hidden) ? [] : [Fullscreen])];
    await page.evaluate(() => document.querySelector('textarea').focus());
    const visited = [];
    for (let i = 0; i < order.length; ++i) {
        if (i > 0) await page.keyboard.press('Tab');
        visited.push(await page.evaluate(() => {
            const e = document.activeElement;
            const box = (e.closest('label') || e).getBoundingClientRect();
            const stage = document.getElementById('stage');
            // On the page, not in the viewport: focus scrolls the stage.
            return {name: e.getAttribute('aria-label') || e.closest('label')?.textContent.trim() || e.textContent.trim(),
                left: box.left, right: box.right, top: box.top + stage.scrollTop, narrow: stage.classList.contains('narrow')};
        }));
    }
    expectEqual(visited.map((v) => v.name).join(' | '), order.join(' | '), `${where}: the Tab order`);
    if (visited[0].narrow) {
        // In columns, down the page: one column, or the second column's top after the first's end.
        const second = visited.findIndex((v) => v.name === 'Вариант I');
        const twoColumns = visited[second].left >= visited[0].right;
        const upwards = [];
        for (let i = 1; i < visited.length; ++i) {
            if (twoColumns && i === second) continue;
            if (visited[i].top < visited[i - 1].top - 0.5) upwards.push(`${visited[i - 1].name} → ${visited[i].name}`);
        }
        expect(upwards.length === 0, `${where}: Tab goes up the page: ${upwards.join(', ')}`);
    }
    // The symbols' toggle, pressed, on one line; on a large screen, its text grows with the window's.
    const toggle = await find(page, 'button', 'Означения на цветовете');
    await click(toggle, coarse);
    const text = await toggle.evaluate((e) => {
        const range = document.createRange();
        range.selectNodeContents(e);
        const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
        return {lines: lines.size, size: parseFloat(getComputedStyle(e).fontSize),
            window: parseFloat(getComputedStyle(document.getElementById('window')).fontSize),
            narrow: document.getElementById('stage').classList.contains('narrow')};
    });
    expectEqual(text.lines, 1, `${where}: the pressed toggle's lines`);
    expect(text.narrow || text.size >= 0.4 * text.window, `${where}: the toggle's text ${text.size} px beside the window's ${text.window}`);
    await click(toggle, coarse);
    // Right, then wrong: each verdict's first line in the viewport.
    await click(await find(page, 'radio', Variants[variant]), coarse);
    for (let row = 0; row < 3; ++row) {
        for (const column of [4, 5]) {
            await click(await find(page, 'button', ColourNames[Patterns[variant][row][column]]), coarse);
            await click(await find(page, 'button', cellName(row, column, null)), coarse);
        }
    }
    const last = Patterns[variant][2][5];
    for (const [verdict, step] of [[Right, null], [Wrong, async () => {
        await click(await find(page, 'button', ColourNames[(last + 1) % 7]), coarse);
        await click(await find(page, 'button', cellName(2, 5, last)), coarse);
    }]]) {
        if (step) await step();
        await click(await find(page, 'button', 'Провери'), coarse);
        const seen = await page.evaluate(() => {
            const box = document.querySelector('textarea').getBoundingClientRect();
            const line = parseFloat(getComputedStyle(document.querySelector('textarea')).lineHeight) || 20;
            return {value: document.querySelector('textarea').value, top: box.top, first: box.top + line + 6};
        });
        expectEqual(seen.value, verdict, `${where}: the verdict`);
        expect(seen.top >= -1 && seen.first <= height, `${where}: "${verdict.slice(0, 6)}" out of sight at y ${Math.round(seen.top)}`);
    }
}

if (browsers.includes('chromium')) {
    test('chromium: every layout, from a 320-pixel phone to 4K, by touch and by mouse', 120000, async (browser) => {
        for (let i = 0; i < Screens.length; ++i) {
            const [width, height, coarse] = Screens[i];
            const page = await open(browser, served, {width, height, isMobile: coarse, hasTouch: coarse});
            await checkScreen(page, Screens[i], i % 5);
            await close(page);
        }
    });
}
test('firefox: the short and the small screens, played: Tab down the page, each verdict in sight', 60000, async (browser) => {
    for (const screen of [[844, 390, false], [320, 568, false], [1366, 480, false]]) {
        const page = await open(browser, served, {width: screen[0], height: screen[1]});
        await checkScreen(page, screen, 1);
        await close(page);
    }
});

// ---- Offline, installed, full screen ----

// A server of its own for each test, on its own port and so its own origin, with its own
// service worker: a school's server that a new build replaces, or that is gone.
async function siteServer(folder) {
    const sockets = new Set();
    const site = {folder};
    const server = createServer(async (request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
        try {
            const body = await readFile(path.join(site.folder, path.normalize(name)));
            response.writeHead(200, {'Content-Type': types[path.extname(name)] || 'application/octet-stream'});
            response.end(body);
        } catch {
            response.writeHead(404);
            response.end();
        }
    });
    server.on('connection', (socket) => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    site.url = `http://127.0.0.1:${server.address().port}/`;
    site.stop = () => new Promise((resolve) => {
        server.close(() => resolve());
        for (const socket of sockets) socket.destroy();
    });
    return site;
}
// The site's worker active, its cache whole: what a first visit leaves.
const workerActive = (page) => page.waitForFunction(async () =>
    (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated', {timeout: 15000, polling: 100});
async function reloaded(page) {
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0, {timeout: 15000});
    page.found = new Map();
}

for (const name of browsers) {
    test(`${name}: after one visit the site opens again and plays with its server stopped; the single file keeps nothing`, 40000, async (browser) => {
        const site = await siteServer(siteDir);
        try {
            // The single file, served as well, registers no worker: it is as it was.
            site.folder = path.dirname(singleFile);
            let page = await open(browser, site.url + path.basename(singleFile));
            await sleep(500);
            expectEqual(await page.evaluate(async () => String(await navigator.serviceWorker.getRegistration())), 'undefined',
                'a service worker for the single file');
            await close(page);
            site.folder = siteDir;
            page = await open(browser, site.url);
            await workerActive(page);
            await site.stop();
            await reloaded(page);
            await playVariant(page, 4);
            await close(page);
            // A new tab with the symbols asked: the cache answers whatever the query.
            page = await open(browser, site.url + '?symbols');
            expectEqual(await pressed(await find(page, 'button', 'Означения на цветовете')), 'true', 'offline, ?symbols: the toggle');
            await playVariant(page, 2);
            await close(page);
        } finally {
            await site.stop();
        }
    });
}

for (const name of browsers) {
    test(`${name}: a new build takes over at the next load, whole, never mixed with the one kept, and plays offline`, 40000,
        async (browser) => {
            // The next build: its page and its manifest each say that they are the new ones, and
            // its worker is the build's for these files.
            const next = mkdtempSync(path.join(tmpdir(), 'web-test-next-'));
            cpSync(siteDir, next, {recursive: true});
            const edit = (name, change) => writeFileSync(path.join(next, name), change(readFileSync(path.join(next, name), 'utf8')));
            edit('index.html', (text) => text.replace('<head>', '<head>\n<meta name="served-build" content="new">'));
            edit('manifest.webmanifest', (text) => text.replace('"short_name": "', '"short_name": "new '));
            execFileSync('python3', [path.join(import.meta.dirname ?? path.dirname(new URL(import.meta.url).pathname),
                '../../web/build.py'), '--service-worker', next]);
            // The page the browser shows, then the manifest kept in each of the site's caches.
            const builds = (page) => page.evaluate(async () => {
                const kept = (await caches.keys()).filter((name) => name.startsWith('colour-sequence '));
                const manifests = await Promise.all(kept.map(async (name) =>
                    (await (await caches.open(name)).match('manifest.webmanifest'))?.json()));
                return [document.querySelector('meta[name="served-build"]')?.content || 'old',
                    ...manifests.map((m) => (m?.short_name.startsWith('new ') ? 'new' : 'old'))].join(' ');
            });
            const site = await siteServer(siteDir);
            try {
                const page = await open(browser, site.url);
                await workerActive(page);
                expectEqual(await builds(page), 'old old', 'the first visit');
                site.folder = next;
                // The load that finds the new build on the server: the page of one build, whichever,
                // as a whole (it holds its style, script and model).
                await reloaded(page);
                const found = (await builds(page)).split(' ')[0];
                expect(['old', 'new'].includes(found), `the page found: ${found}`);
                // The browser looks for a new worker after a load; once it has it and its files,
                // the next load is the new build.
                const digest = readFileSync(path.join(next, 'sw.js'), 'utf8').match(/'([0-9a-f]{20})'/)[1];
                const taken = await page.waitForFunction(async (digest) => {
                    const kept = (await caches.keys()).filter((name) => name.startsWith('colour-sequence '));
                    return kept.length === 1 && kept[0].endsWith(' ' + digest);
                }, {timeout: 15000, polling: 200}, digest).then(() => true, () => false);
                expect(taken, 'the new build\'s worker never took over, its cache alone');
                await reloaded(page);
                expectEqual(await builds(page), 'new new', 'the load after the new worker took over');
                await site.stop();
                await reloaded(page);
                expectEqual(await builds(page), 'new new', 'offline after the new build');
                await playVariant(page, 1);
                await close(page);
            } finally {
                await site.stop();
                rmSync(next, {recursive: true, force: true});
            }
        });
}

if (browsers.includes('chromium')) {
    test('chromium: the site installs as an app: its manifest, names, colours and icons, and nothing in the way', 30000,
        async (browser) => {
            const site = await siteServer(siteDir);
            try {
                const page = await open(browser, site.url);
                await workerActive(page);
                const cdp = await page.createCDPSession();
                const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
                expectEqual(JSON.stringify(installabilityErrors), '[]', 'what stops installation');
                const {url, errors, data} = await cdp.send('Page.getAppManifest');
                expectEqual(url, site.url + 'manifest.webmanifest', 'the manifest the browser read');
                expectEqual(JSON.stringify(errors), '[]', 'the manifest\'s errors');
                const manifest = JSON.parse(data);
                expectEqual(manifest.name, 'Оцветяване на логическа редица', 'the app\'s name');
                expect(/^[А-Яа-я ]{1,12}$/.test(manifest.short_name), `the name under its icon: ${manifest.short_name}`);
                expectEqual(manifest.lang, 'bg', 'the manifest\'s language');
                expectEqual(`${manifest.background_color} ${manifest.theme_color}`, `${WindowColour} ${WindowColour}`, 'the app\'s colours');
                expectEqual(new URL(manifest.start_url, url).href, site.url, 'where the app starts');
                for (const size of [192, 512]) {
                    const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
                    expect(icon, `an icon of ${size} px`);
                    expect(icon.purpose.split(' ').includes('maskable') && icon.purpose.split(' ').includes('any'),
                        `the ${size} px icon for any launcher, maskable: ${icon.purpose}`);
                    const png = decodePng(readFileSync(path.join(siteDir, new URL(icon.src, url).pathname.slice(1))));
                    expectEqual(`${png.width}×${png.height}`, `${size}×${size}`, `${icon.src}'s size`);
                    // Maskable: the window's colour to the edges, the drawing within the middle
                    // 80 %, the circle a launcher may cut it to.
                    const outside = [];
                    let drawn = 0;
                    for (let y = 0; y < size; y += 2) {
                        for (let x = 0; x < size; x += 2) {
                            const r = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2);
                            const background = near(png.at(x, y), WindowColour, 2);
                            if (r > 0.4 * size && !background) outside.push(`${x},${y}`);
                            if (r < 0.3 * size && !background) ++drawn;
                        }
                    }
                    expect(outside.length === 0, `${icon.src}: drawn outside the safe zone at ${outside.slice(0, 5).join(' ')}`);
                    expect(drawn > 0.25 * Math.PI * (0.3 * size / 2) ** 2, `${icon.src}: hardly any drawing (${drawn})`);
                }
                await close(page);
            } finally {
                await site.stop();
            }
        });

    test('chromium: „На цял екран“ fills the screen and leaves it, by a tap, a click and F11; hidden where full screen is not offered', 30000,
        async (browser) => {
            const inFullscreen = (page) => page.evaluate(() => document.fullscreenElement === document.documentElement);
            // The stage, the window and the toggle's boxes, on the page (the stage may have scrolled to
            // the toggle): in full screen as on a page opened at the screen's size.
            const boxes = (page) => page.evaluate(() => ['stage', 'window', 'fullscreen'].map((id) => {
                const box = document.getElementById(id).getBoundingClientRect();
                const top = box.top + (id === 'stage' ? 0 : document.getElementById('stage').scrollTop);
                return `${id} ${Math.round(box.left)},${Math.round(top)} ${Math.round(box.width)}×${Math.round(box.height)}`;
            }).join(', '));
            // [the screen before, in full screen (headless keeps the viewport: the test gives it the screen's), by touch]
            const screens = [[{width: 1024, height: 600}, {width: 1280, height: 800}, false],
                [{width: 768, height: 960}, {width: 810, height: 1080}, true],
                [{width: 360, height: 560}, {width: 360, height: 740}, true]];
            for (const [before, screen, touch] of screens) {
                const where = `${screen.width}×${screen.height}`;
                // Another tab in front ends full screen: the screen's own layout is read first.
                const fresh = await open(browser, served, {...screen, isMobile: touch, hasTouch: touch});
                const expected = await boxes(fresh);
                await close(fresh);
                const page = await open(browser, served, {...before, isMobile: touch, hasTouch: touch});
                const toggle = await find(page, 'button', Fullscreen);
                expectEqual(await pressed(toggle), 'false', `${where}: the toggle before`);
                await click(toggle, touch);
                await page.waitForFunction(() => document.fullscreenElement === document.documentElement, {timeout: 5000});
                await page.setViewport({...screen, isMobile: touch, hasTouch: touch});
                await page.waitForFunction((w) => document.documentElement.clientWidth === w, {}, screen.width);
                // The browser's resize event comes with the next frame.
                await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
                expect(expected.startsWith(`stage 0,0 ${where},`), `${where}: the stage at the screen's size: ${expected}`);
                expectEqual(await boxes(page), expected, `${where}: in full screen, the page laid out for the screen`);
                await page.waitForFunction(() => document.getElementById('fullscreen').getAttribute('aria-pressed') === 'true',
                    {timeout: 2000}).catch(() => {});
                expectEqual(await pressed(toggle), 'true', `${where}: the toggle in full screen`);
                await page.screenshot({path: path.join(shotsDir, `chromium-fullscreen-${where}.png`)});
                await click(toggle, touch);
                await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000});
                // The toggle follows once the browser says full screen is left.
                await page.waitForFunction(() => document.getElementById('fullscreen').getAttribute('aria-pressed') === 'false',
                    {timeout: 2000}).catch(() => {});
                expectEqual(await pressed(toggle), 'false', `${where}: the toggle after`);
                await page.keyboard.press('F11');
                expect(await page.waitForFunction(() => document.fullscreenElement === document.documentElement, {timeout: 5000})
                    .then(() => true, () => false), `${where}: F11 did not go full screen`);
                await page.keyboard.press('F11');
                await page.waitForFunction(() => !document.fullscreenElement, {timeout: 5000});
                expect(!(await inFullscreen(page)), `${where}: F11 again left full screen`);
                await close(page);
            }
            // A browser that offers no full screen to a page (Safari on an iPhone): no toggle, F11 the browser's.
            const page = await open(browser, served, {width: 390, height: 844, isMobile: true, hasTouch: true}, (p) => p.evaluateOnNewDocument(() => {
                for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled']) Object.defineProperty(Document.prototype, name, {get: () => false});
            }));
            expect(!(await has(page, 'button', Fullscreen)), 'a full-screen toggle where full screen is not offered');
            await page.keyboard.press('F11');
            expect(!(await inFullscreen(page)), 'F11 went full screen where it is not offered');
            await playVariant(page, 0, true);
            await close(page);
        });
}

// ---- Running them ----

let failed = 0;
for (const name of browsers) {
    const browser = await launch(name);
    // WEB_TEST_ONLY=words runs only the tests whose names hold them, while working on one.
    const only = process.env.WEB_TEST_ONLY || '';
    for (const t of tests.filter((t) => t.name.startsWith(name) && t.name.includes(only))) {
        const started = Date.now();
        let timer;
        try {
            // puppeteer finds a control by its accessible name in firefox over WebDriver BiDi
            // about five times as slowly as in chromium (0.25 s against 0.05 s).
            const timeout = name === 'firefox' ? 3 * t.timeout : t.timeout;
            await Promise.race([t.body(browser), new Promise((_, reject) => {
                timer = setTimeout(() => reject(new Error(`timed out after ${timeout / 1000} s`)), timeout);
            })]);
            console.log(`PASS ${t.name} (${Date.now() - started} ms)`);
        } catch (error) {
            ++failed;
            console.log(`FAIL ${t.name}: ${error.message}`);
        } finally {
            clearTimeout(timer);
        }
    }
    await browser.close();
    rmSync(browser.profile, {recursive: true, force: true});
}
const foreign = requests.filter((url) => !url.startsWith('/'));
if (foreign.length) {
    ++failed;
    console.log('FAIL requests that were not for the site: ' + foreign.join(' '));
}
server.close();
console.log(failed ? `${failed} failed` : `all ${tests.length} passed`);
process.exit(failed ? 1 : 0);
