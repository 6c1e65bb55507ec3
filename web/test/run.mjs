// SPDX-License-Identifier: GPL-3.0-or-later
// The page played as a pupil plays it, in Debian's chromium and firefox-esr through
// puppeteer-core: served on localhost and as the single file. Controls are found as
// assistive technology finds them, by role and accessible name. Every test has its own
// time limit. Usage: node run.mjs SITE_DIR SINGLE_FILE SHOTS_DIR [chromium|firefox ...]
import {createServer} from 'node:http';
import {readFile, mkdir} from 'node:fs/promises';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import puppeteer from 'puppeteer-core';

const [siteDir, singleFile, shotsDir, ...wanted] = process.argv.slice(2);
const browsers = wanted.length ? wanted : ['chromium', 'firefox'];
const require = createRequire(import.meta.url);

// ---- What the pupil should see: the tests' own copy ----

const ColourNames = ['червен', 'жълт', 'зелен', 'синьозелен', 'син', 'лилав', 'черен'];
const Variants = ['Вариант I', 'Вариант II', 'Вариант III', 'Вариант IV', 'Вариант V'];
// [variant][row] -> the six colour indices; columns 5 and 6 are the right continuation.
const Patterns = [
    [[1, 0, 1, 0, 1, 0], [4, 3, 4, 3, 4, 3], [5, 2, 5, 2, 5, 2]],
    [[1, 0, 1, 0, 1, 0], [4, 5, 4, 5, 4, 5], [3, 2, 3, 2, 3, 2]],
    [[0, 1, 1, 0, 1, 1], [4, 5, 5, 4, 5, 5], [3, 2, 2, 3, 2, 2]],
    [[0, 0, 1, 1, 0, 0], [4, 4, 5, 5, 4, 4], [3, 3, 2, 2, 3, 3]],
    [[0, 2, 1, 0, 2, 1], [4, 0, 5, 4, 0, 5], [5, 0, 1, 5, 0, 1]],
];
const ColourAllRest = 'Оцветете останалите!';
const Right = 'Браво! Тази последователност е вярна.';
const Wrong = 'Жалко! Въведената последователност е грешна.';
const TaskStart = 'Да се реализира проект, представящ междупредметни връзки';
const cellName = (row, column, colour) =>
    `Ред ${row + 1}, кръг ${column + 1}, ${colour === null ? 'празен' : ColourNames[colour]}` +
    (column < 4 ? ', даден' : '');

// ---- A server for the site, with the MIME types it needs ----

const types = {'.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
    '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8'};
const requests = [];
const server = createServer(async (request, response) => {
    requests.push(request.url);
    const url = new URL(request.url, 'http://localhost');
    const file = path.join(siteDir, url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
    try {
        const body = await readFile(file);
        response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
        response.end(body);
    } catch {
        response.writeHead(404);
        response.end();
    }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const served = `http://127.0.0.1:${server.address().port}/`;
const single = 'file://' + path.resolve(singleFile);

// ---- Browsers ----

const isRoot = process.getuid?.() === 0;
async function launch(name) {
    const profile = mkdtempSync(path.join(tmpdir(), `web-test-${name}-`));
    const options = name === 'chromium'
        ? {
            executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
            headless: true,
            userDataDir: profile,
            args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', ...(isRoot ? ['--no-sandbox'] : [])],
        }
        : {browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: true,
            userDataDir: profile};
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

async function open(browser, url, viewport = {width: 1024, height: 768}) {
    const page = await browser.newPage();
    page.problems = [];
    page.on('pageerror', (error) => page.problems.push(error.message));
    page.on('console', (m) => {
        if (m.type() === 'error' || m.type() === 'warn') page.problems.push(m.text().slice(0, 300));
    });
    await page.setViewport(viewport);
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

    test(`${name}: at 1024 × 768 every control stands at its twips, scaled, within a pixel`, 30000, async (browser) => {
        const page = await open(browser, served);
        const misplaced = await page.evaluate(() => {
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
                if (c.array.startsWith('Frame')) frames[c.array] = [c.left, c.top];
                const element = document.querySelector(`[data-control="${c.array}(${c.index})"]`);
                if (element.hidden) continue;
                const box = element.getBoundingClientRect();
                const actual = [box.left, box.top, box.width, box.height];
                if (actual.some((value, i) => Math.abs(value - expected[i]) > 1)) {
                    wrong.push(`${c.array}(${c.index}) at ${actual.map(Math.round)}, expected ${expected.map(Math.round)}`);
                }
            }
            return wrong;
        });
        expect(misplaced.length === 0, misplaced.join('; '));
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
            const tries = [() => m.SelectColour(7), () => m.SelectColour(-1), () => m.RecordEntry(18),
                () => m.LoadVariant(5), () => m.LoadVariant(65536), () => m.PatternAt(4, 0), () => m.SelectColour(1.5)];
            return tries.map((t) => {
                try {
                    t();
                    return 'no error';
                } catch (error) {
                    return `${error.constructor.name}: ${error.message}`;
                }
            });
        });
        expectEqual(errors[0], 'RangeError: SelectColour: colour index 7 is outside 0 to 6', 'SelectColour(7)');
        expectEqual(errors[2], 'RangeError: RecordEntry: cell index 18 is outside 0 to 17', 'RecordEntry(18)');
        expectEqual(errors[3], 'RangeError: LoadVariant: variant number 5 is outside 0 to 4', 'LoadVariant(5)');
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

// ---- Running them ----

let failed = 0;
for (const name of browsers) {
    const browser = await launch(name);
    for (const t of tests.filter((t) => t.name.startsWith(name))) {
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
