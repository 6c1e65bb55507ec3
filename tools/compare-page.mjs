// SPDX-License-Identifier: GPL-3.0-or-later
// A developer's check that a change inside the page (controls, classes or handlers renamed,
// work moved from one place to another) changes nothing a pupil sees or hears: two builds
// of the single-file page, each in a headless chromium of its own (Debian's, through
// puppeteer-core), are taken in each layout through the same states (the start, the wheel
// over the message box, each variant, colours chosen by their digits and by their swatches,
// every open cell coloured, "Провери" right and wrong, "Чисти", the symbols on and off by F2
// and by their toggle, the focus along Tab and Shift+Tab and the arrows among the cells).
// Controls are found as assistive technology finds them, by role and accessible name.
// After each state it keeps what the viewport shows, the whole accessibility tree as
// chromium gives it to assistive technology, and the ids, classes, control names and id
// references of the page's elements (what names an element for the page's own script and
// style, not for a pupil):
//   OUT_DIR/{a,b}/LAYOUT/NNN-state.png, NNN-state.a11y.json and NNN-state.ids.json
// and prints for each layout how many states differ in pixels (and the pixels in all), in
// the tree and in the ids, naming them. Exits 0 when every state is the same, 1 when any
// differs.
//   node tools/compare-page.mjs [--ignore-ids] PAGE_A.html PAGE_B.html OUT_DIR [LAYOUT ...]
// --ignore-ids leaves the ids out of the comparison; they are still written. The layouts
// are all of those below unless some are named. CHROMIUM names another chromium.
import {mkdirSync, rmSync, writeFileSync, readFileSync, readdirSync, existsSync, mkdtempSync} from 'node:fs';
import {decodePng} from '../web/test/png.mjs';
import {ColourNames, Variants, Patterns, cellName} from '../web/test/expected.mjs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// The page's tests' own puppeteer-core.
const puppeteer = createRequire(path.join(repository, 'web/test/package.json'))('puppeteer-core');

const usage = 'usage: node tools/compare-page.mjs [--ignore-ids] PAGE_A.html PAGE_B.html OUT_DIR [LAYOUT ...]';
const args = process.argv.slice(2);
let ignoreIds = false;
while (args[0]?.startsWith('--')) {
    const option = args.shift();
    if (option === '--ignore-ids') ignoreIds = true;
    else if (option === '--') break;
    else {
        console.error(`compare-page: unknown option ${option}\n${usage}`);
        process.exit(2);
    }
}
if (args.length < 3) {
    console.error(usage);
    process.exit(2);
}
const [pageA, pageB, outArg, ...wantedLayouts] = args;
const out = path.resolve(outArg);

const Layouts = {
    'desktop-1280x800': {width: 1280, height: 800},
    'desktop-1024x768': {width: 1024, height: 768},
    'desktop-3840x2160': {width: 3840, height: 2160, deviceScaleFactor: 1},
    'phone-390x844': {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3},
    'phone-320x640': {width: 320, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 3},
    'phone-844x390': {width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3},
    'tablet-768x1024': {width: 768, height: 1024, isMobile: true, hasTouch: true, deviceScaleFactor: 2},
};
const layouts = wantedLayouts.length ? wantedLayouts : Object.keys(Layouts);
for (const name of layouts) {
    if (!Layouts[name]) {
        console.error(`compare-page: no layout ${name}; there are ${Object.keys(Layouts).join(', ')}`);
        process.exit(2);
    }
}

// What the pupil is shown, as the page's tests have it.
const MessageBox = 'Съобщение';
const SymbolsToggle = 'Означения на цветовете';

// ---- The browser and the pupil's hands ----

const isRoot = process.getuid?.() === 0;
async function launch() {
    const profile = mkdtempSync(path.join(tmpdir(), 'compare-page-'));
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        // Scrolling by the wheel is done at once, not animated over frames that a shot
        // could fall between; the scroll bars show, as they do to the pupil.
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--force-color-profile=srgb',
            '--disable-smooth-scrolling', ...(isRoot ? ['--no-sandbox'] : [])],
        ignoreDefaultArgs: ['--hide-scrollbars'],
        protocolTimeout: 60000,
    });
    browser.profile = profile;
    return browser;
}

function quote(text) {
    return text.replace(/"/g, '\\"');
}
async function find(page, role, name) {
    const selector = `::-p-aria([name="${quote(name)}"][role="${role}"])`;
    const handle = await page.$(selector) ?? await page.waitForSelector(selector, {timeout: 5000}).catch(() => null);
    if (!handle) throw new Error(`no ${role} named "${name}"`);
    return handle;
}
async function press(page, touch, role, name) {
    const handle = await find(page, role, name);
    if (touch) await handle.tap();
    else await handle.click();
    await handle.dispose();
}

// Two frames: what the last input changed is laid out and painted.
const painted = (page) => page.evaluate(() => document.fonts.ready.then(() =>
    new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))));

// Keys in sorted order at every level, so that the same tree is always the same text; less
// the numbers chromium knows a node and the document's load by, which are its own and
// change from one load to the next.
// The document's address is where the build lies, not what it is: only its file name is kept.
const Internal = new Set(['backendNodeId', 'loaderId']);
function sortedKeys(value) {
    if (Array.isArray(value)) return value.map(sortedKeys);
    if (value && typeof value === 'object') {
        return Object.fromEntries(Object.keys(value).filter((key) => !Internal.has(key)).sort()
            .map((key) => [key, key === 'url' && typeof value[key] === 'string' && value[key].startsWith('file:')
                ? path.basename(value[key]) : sortedKeys(value[key])]));
    }
    return value;
}

// What names each element for the page itself: its id, classes, control name and the ids it
// refers to, in document order.
const elementIds = (page) => page.evaluate(() => [...document.querySelectorAll('*')].map((e) => {
    const named = {};
    for (const attribute of ['id', 'class', 'data-control', 'for', 'aria-labelledby', 'aria-describedby',
        'aria-controls', 'aria-owns', 'aria-activedescendant', 'name']) {
        if (e.hasAttribute(attribute)) named[attribute] = e.getAttribute(attribute);
    }
    return Object.keys(named).length ? {tag: e.localName, ...named} : null;
}).filter(Boolean));

// ---- The states ----

async function play(browser, file, layoutName, dir) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    const viewport = Layouts[layoutName];
    const touch = Boolean(viewport.hasTouch);
    await page.setViewport(viewport);
    await page.goto('file://' + path.resolve(file));
    await page.waitForFunction(() => performance.getEntriesByName('exercise-ready').length > 0, {timeout: 15000});
    await page.bringToFront();
    let n = 0;
    const state = async (name) => {
        n += 1;
        await painted(page);
        const base = path.join(dir, `${String(n).padStart(3, '0')}-${name}`);
        await page.screenshot({path: base + '.png', type: 'png'});
        const tree = await page.accessibility.snapshot({interestingOnly: false});
        writeFileSync(base + '.a11y.json', JSON.stringify(sortedKeys(tree), null, 1) + '\n');
        writeFileSync(base + '.ids.json', JSON.stringify(await elementIds(page), null, 1) + '\n');
    };
    // A key, or keys held down in turn and let go the other way, as "Shift+Tab".
    const key = async (keys, label) => {
        const held = keys.split('+');
        for (const k of held) await page.keyboard.down(k);
        for (const k of held.reverse()) await page.keyboard.up(k);
        await state(label);
    };

    await state('start');
    // The wheel over the message box scrolls its text; the pointer then leaves it.
    const box = await (await find(page, 'textbox', MessageBox)).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.wheel({deltaY: 60});
    await state('wheel-down1');
    await page.mouse.wheel({deltaY: 120});
    await state('wheel-down2');
    await page.mouse.wheel({deltaY: -60});
    await state('wheel-up1');
    await page.mouse.move(0, 0);

    for (let v = 0; v < Variants.length; ++v) {
        const label = `v${v + 1}`;
        await press(page, touch, 'radio', Variants[v]);
        await state(`${label}-chosen`);
        // Every open cell in its right colour: the colour chosen by its digit and by its
        // swatch in turn.
        let i = 0;
        for (let row = 0; row < 3; ++row) {
            for (const column of [4, 5]) {
                const colour = Patterns[v][row][column];
                if (i % 2 === 0) {
                    await key(String(colour + 1), `${label}-digit-${colour + 1}`);
                } else {
                    await press(page, touch, 'button', ColourNames[colour]);
                    await state(`${label}-swatch-${colour + 1}`);
                }
                await press(page, touch, 'button', cellName(row, column, null));
                await state(`${label}-cell-${row + 1}-${column + 1}`);
                i += 1;
            }
        }
        await press(page, touch, 'button', 'Провери');
        await state(`${label}-check-right`);
        // The last cell in the colour after its right one.
        const last = Patterns[v][2][5];
        const other = (last + 1) % 7;
        await key(String(other + 1), `${label}-digit-${other + 1}`);
        await press(page, touch, 'button', cellName(2, 5, last));
        await state(`${label}-cell-wrong`);
        await press(page, touch, 'button', 'Провери');
        await state(`${label}-check-wrong`);
        if (v === Variants.length - 1) {
            // The symbols over the coloured cells, by F2 and by their toggle.
            await key('F2', 'symbols-on');
            await key('F2', 'symbols-off');
            await press(page, touch, 'button', SymbolsToggle);
            await state('symbols-toggle-on');
        }
        await press(page, touch, 'button', 'Чисти');
        await state(`${label}-clear`);
    }
    await press(page, touch, 'button', SymbolsToggle);
    await state('symbols-toggle-off');

    // The focus along the page from the message box, back, and among the open cells.
    await page.mouse.move(0, 0);
    await page.evaluate(() => document.activeElement?.blur());
    await state('focus-none');
    for (let i = 1; i <= 20; ++i) await key('Tab', `tab${i}`);
    for (let i = 1; i <= 3; ++i) await key('Shift+Tab', `shift-tab${i}`);
    await (await find(page, 'textbox', MessageBox)).focus();
    await state('focus-message');
    await key('Tab', 'focus-first-cell');
    for (const arrow of ['ArrowRight', 'ArrowDown', 'ArrowDown', 'ArrowLeft', 'ArrowUp']) {
        await key(arrow, `cell-${arrow.slice(5).toLowerCase()}`);
    }
    await context.close();
    if (problems.length) throw new Error(`${file} in ${layoutName} reported: ${problems.join(' | ')}`);
    return n;
}

// ---- Comparing ----

// How many pixels differ in any channel; null when the pictures are not of one size.
function differingPixels(fileA, fileB) {
    const [bytesA, bytesB] = [readFileSync(fileA), readFileSync(fileB)];
    if (bytesA.equals(bytesB)) return 0;
    const [a, b] = [decodePng(bytesA), decodePng(bytesB)];
    if (a.width !== b.width || a.height !== b.height) return null;
    let count = 0;
    for (let i = 0; i < a.width * a.height; ++i) {
        for (let k = 0; k < 3; ++k) {
            if (a.pixels[i * a.channels + k] !== b.pixels[i * b.channels + k]) {
                count += 1;
                break;
            }
        }
    }
    return count;
}
const sameText = (fileA, fileB) => existsSync(fileA) && existsSync(fileB) &&
    readFileSync(fileA).equals(readFileSync(fileB));

// ---- The two builds, side by side ----

const sides = [['a', pageA], ['b', pageB]];
const browsers = await Promise.all(sides.map(() => launch()));
let anyDiffer = false;
try {
    for (const layout of layouts) {
        const started = Date.now();
        const counts = await Promise.all(sides.map(async ([side, file], i) => {
            const dir = path.join(out, side, layout);
            rmSync(dir, {recursive: true, force: true});
            mkdirSync(dir, {recursive: true});
            return play(browsers[i], file, layout, dir);
        }));
        const [dirA, dirB] = sides.map(([side]) => path.join(out, side, layout));
        const states = readdirSync(dirA).filter((f) => f.endsWith('.png')).map((f) => f.slice(0, -4)).sort();
        const pixelNames = [];
        const treeNames = [];
        const idNames = [];
        let pixels = 0;
        for (const state of states) {
            const at = (dir, ending) => path.join(dir, state + ending);
            const count = existsSync(at(dirB, '.png')) ? differingPixels(at(dirA, '.png'), at(dirB, '.png')) : null;
            if (count === null) pixelNames.push(`${state}=(not comparable)`);
            else if (count > 0) {
                pixelNames.push(`${state}=${count}`);
                pixels += count;
            }
            if (!sameText(at(dirA, '.a11y.json'), at(dirB, '.a11y.json'))) treeNames.push(state);
            if (!sameText(at(dirA, '.ids.json'), at(dirB, '.ids.json'))) idNames.push(state);
        }
        const seconds = ((Date.now() - started) / 1000).toFixed(0);
        console.log(`${layout}: ${states.length} states${counts[0] !== counts[1] ? ` (b has ${counts[1]})` : ''}; ` +
            `${pixelNames.length} differ in pixels (${pixels} pixels in all), ${treeNames.length} in the accessibility tree, ` +
            `${idNames.length} in the ids${ignoreIds ? ' (left out)' : ''} [${seconds} s]`);
        if (pixelNames.length) console.log(`  pixels: ${pixelNames.join(' ')}`);
        if (treeNames.length) console.log(`  tree: ${treeNames.join(' ')}`);
        if (idNames.length) console.log(`  ids${ignoreIds ? ' (left out)' : ''}: ${idNames.join(' ')}`);
        if (pixelNames.length || treeNames.length || (idNames.length && !ignoreIds) || counts[0] !== counts[1]) anyDiffer = true;
    }
} catch (error) {
    console.error(`compare-page: ${error.stack || error}`);
    anyDiffer = null;
} finally {
    for (const browser of browsers) {
        await browser.close();
        rmSync(browser.profile, {recursive: true, force: true});
    }
}
process.exit(anyDiffer === null ? 2 : anyDiffer ? 1 : 0);
