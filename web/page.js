// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise's front end in the browser. It builds the window from the facts the build
// put in the page (facts/ through web/facts_json.cpp), answers the pupil's clicks and keys
// in handlers named as the desktop's (ui/mainwindow.cpp), and leaves every judgement to
// the model, model/ compiled to WebAssembly (web/exercise.cpp), through `model` below.
'use strict';

(function () {
    const facts = JSON.parse(document.getElementById('facts').textContent);
    const M = facts.messages;
    const TwipsPerPixel = 15;
    const unzoomedWidth = Math.round(facts.clientWidth / TwipsPerPixel);
    const unzoomedHeight = Math.round(facts.clientHeight / TwipsPerPixel);

    // ---- Words and colours ----

    const fill = (format, ...values) =>
        values.reduce((text, value, i) => text.replace('%' + (i + 1), String(value)), format);
    // 0x00BBGGRR; the desktop's scheme colours as its light scheme has them.
    function cssColour(value) {
        if (value === facts.systemWindow) return '#ffffff';
        if (value === facts.systemButtonFace) return '#efefef';
        const hex = (n) => n.toString(16).padStart(2, '0');
        return '#' + hex(value & 0xff) + hex((value >> 8) & 0xff) + hex((value >> 16) & 0xff);
    }
    // Black or white, whichever contrasts more with the colour: the ink of marks and symbols.
    function inkOn(value) {
        const linear = (c) => (c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4));
        const l = 0.2126 * linear((value & 0xff) / 255) + 0.7152 * linear(((value >> 8) & 0xff) / 255) +
            0.0722 * linear(((value >> 16) & 0xff) / 255);
        return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? '#000' : '#fff';
    }
    const colourName = (i) => facts.palette[i].name;
    const keyOf = (i) => fill(M.keyOf, i + 1);

    // ---- The colours' symbols, as SVG ----

    const svgNS = 'http://www.w3.org/2000/svg';
    // The whole number nearest `length` with the parity of `size`, as the desktop snaps.
    const snapped = (length, size) => 2 * Math.round((length - (size % 2)) / 2) + (size % 2);
    function symbolSvg(symbolIndex, size, ink, scale) {
        const svg = document.createElementNS(svgNS, 'svg');
        const h = size / 2;
        svg.setAttribute('viewBox', `${-h} ${-h} ${size} ${size}`);
        svg.setAttribute('aria-hidden', 'true');
        svg.setAttribute('focusable', 'false');
        svg.style.width = svg.style.height = `calc(${size}px * var(${scale}, var(--s)))`;
        const add = (name, attributes) => {
            const shape = document.createElementNS(svgNS, name);
            for (const [key, value] of Object.entries(attributes)) shape.setAttribute(key, value);
            shape.setAttribute('fill', ink);
            svg.appendChild(shape);
        };
        for (const part of facts.symbols[symbolIndex]) {
            if (part.part === 'Triangle') {
                add('polygon', {points: `0,${-h} ${h},${h} ${-h},${h}`});
            } else if (part.part === 'Star') {
                const outer = size * part.a;
                const lower = (outer * (1 - Math.cos(Math.PI / 5))) / 2;
                const points = [];
                for (let i = 0; i < 10; ++i) {
                    const r = i % 2 === 0 ? outer : outer * part.b;
                    const angle = -Math.PI / 2 + (i * Math.PI) / 5;
                    points.push(`${(r * Math.cos(angle)).toFixed(3)},${(lower + r * Math.sin(angle)).toFixed(3)}`);
                }
                add('polygon', {points: points.join(' ')});
            } else if (part.part === 'Rect') {
                const w = snapped(size * part.a, size);
                const ht = snapped(size * part.b, size);
                add('rect', {x: -w / 2, y: -ht / 2, width: w, height: ht});
            } else if (part.part === 'Ring') {
                const inner = h - size * part.a;
                add('path', {
                    'fill-rule': 'evenodd',
                    d: `M${-h},0a${h},${h} 0 1,0 ${size},0a${h},${h} 0 1,0 ${-size},0z` +
                        `M${-inner},0a${inner},${inner} 0 1,0 ${2 * inner},0a${inner},${inner} 0 1,0 ${-2 * inner},0z`,
                });
            } else if (part.part === 'Disc') {
                add('circle', {cx: 0, cy: 0, r: size * part.a});
            }
        }
        return svg;
    }

    // ---- The model, across its boundary ----

    // A call out of range throws a RangeError here, naming the model's own reason; the
    // module itself goes on working.
    function boundary(module) {
        const call = (exported, name, ...values) => {
            for (const value of values) {
                if (!Number.isInteger(value) || value < -32768 || value > 32767) {
                    throw new RangeError(`${name}: ${value} is not a 16-bit whole number`);
                }
            }
            const result = module['_' + exported](...values);
            if (result === -1) {
                const why = module.UTF8ToString(module._lastError());
                if (why) throw new RangeError(`${name}: ${why}`);
            }
            return result;
        };
        const api = {};
        for (const name of ['ResetEntries', 'LoadVariant', 'PrepareEntries', 'RecordEntry', 'SelectColour',
            'SelectedColourIndex', 'ClearUserCells', 'CountMismatches', 'Verdict', 'PatternAt', 'EntryAt']) {
            const exported = name[0].toLowerCase() + name.slice(1);
            api[name] = (...values) => call(exported, name, ...values);
        }
        return Object.freeze(api);
    }

    let model = null;
    const windowElement = document.getElementById('window');
    const stage = document.getElementById('stage');
    const symbolsToggle = document.getElementById('symbols');
    const announcer = document.getElementById('announcer');
    const Picture1 = [];
    const Command2 = [];
    const Command1 = [];
    const Option1 = [];
    const placed = []; // [element, control] in the layout's order
    let messageBox = null;
    let symbolsShown = false;
    const cellColours = new Array(facts.rowCount * facts.columnCount).fill(null);
    const rowDescriptions = [];

    // ---- Building the window from the layout ----

    function build() {
        const css = windowElement.style;
        document.body.style.setProperty('--background', cssColour(facts.windowBackground));
        stage.style.setProperty('--cell-border', facts.cellBorderWidth);
        stage.style.setProperty('--dot', facts.dotDiameter);
        stage.style.setProperty('--dot-centre', facts.cellBorderWidth + facts.dotCentreTwips / TwipsPerPixel);
        stage.style.setProperty('--button-border', facts.buttonBorderWidth);
        stage.style.setProperty('--mark', facts.chosenMarkWidth);
        stage.style.setProperty('--ring-gap', facts.focusRingGap);
        stage.style.setProperty('--ring-width', facts.focusRingWidth);
        css.background = cssColour(facts.windowBackground);
        const frames = {Window: windowElement};
        for (const c of facts.controls) {
            const container = frames[c.in];
            let element = null;
            switch (c.array) {
            case 'Text1': {
                element = document.createElement('textarea');
                element.readOnly = true;
                element.className = 'message';
                element.value = texts[c.caption];
                element.setAttribute('aria-label', c.index === 0 ? M.messageBoxName : M.sayingName);
                if (c.index === 0) messageBox = element;
                else element.hidden = true; // a saying that nothing shows
                break;
            }
            case 'Label1':
                element = document.createElement('h1');
                element.className = 'title';
                element.textContent = c.caption;
                break;
            case 'Picture1': {
                element = document.createElement('button');
                element.type = 'button';
                element.className = 'cell';
                const column = c.index % facts.columnCount;
                if (column < facts.givenColumnCount) {
                    element.disabled = true;
                } else {
                    element.setAttribute('aria-describedby', 'row-' + Math.floor(c.index / facts.columnCount));
                    element.addEventListener('click', () => Picture1_Click(c.index));
                }
                const dot = document.createElement('span');
                dot.className = 'dot';
                dot.hidden = true;
                element.appendChild(dot);
                Picture1[c.index] = element;
                break;
            }
            case 'Command1':
                element = document.createElement('button');
                element.type = 'button';
                element.className = 'flat';
                const text = document.createElement('span');
                text.textContent = c.caption;
                element.appendChild(text);
                element.addEventListener('click', () => Command1_Click(c.index));
                Command1[c.index] = element;
                break;
            case 'Command2': {
                element = document.createElement('button');
                element.type = 'button';
                element.className = 'flat swatch-button';
                element.setAttribute('aria-label', colourName(c.index));
                element.setAttribute('aria-pressed', 'false');
                element.title = colourName(c.index) + M.separator + keyOf(c.index);
                const description = document.createElement('span');
                description.id = 'colour-' + c.index;
                description.className = 'visually-hidden';
                description.textContent = keyOf(c.index);
                element.setAttribute('aria-describedby', description.id);
                const swatch = document.createElement('span');
                swatch.className = 'swatch';
                swatch.style.background = cssColour(c.background);
                swatch.style.setProperty('--ink', inkOn(c.background));
                element.append(swatch, description);
                element.addEventListener('click', () => Command2_Click(c.index));
                Command2[c.index] = element;
                break;
            }
            case 'Frame1':
            case 'Frame2': {
                // A box of its own, not a fieldset: a legend lies outside the box the
                // layout's places are measured from.
                element = document.createElement('div');
                element.className = 'frame';
                const legend = document.createElement('span');
                legend.className = 'caption';
                legend.id = c.array.toLowerCase() + '-caption';
                legend.textContent = c.caption;
                element.appendChild(legend);
                element.setAttribute('role', c.array === 'Frame1' ? 'radiogroup' : 'group');
                element.setAttribute('aria-labelledby', legend.id);
                frames[c.array] = element;
                break;
            }
            case 'Option1': {
                element = document.createElement('label');
                element.className = 'option';
                const radio = document.createElement('input');
                radio.type = 'radio';
                radio.name = 'variant';
                radio.disabled = true; // until the model is there
                radio.addEventListener('click', () => Option1_Click(c.index));
                radio.addEventListener('keydown', (event) => {
                    if (event.key === 'Enter' && !event.repeat) radio.click();
                });
                element.append(radio, document.createTextNode(c.caption));
                Option1[c.index] = radio;
                break;
            }
            }
            element.dataset.control = `${c.array}(${c.index})`;
            if (c.background !== undefined && c.array !== 'Command2') {
                element.style.background = cssColour(c.background);
            }
            container.appendChild(element);
            placed.push([element, c]);
        }
        // A row's open cells tell what its given cells show: the given cells take no focus.
        for (let row = 0; row < facts.rowCount; ++row) {
            const description = document.createElement('span');
            description.id = 'row-' + row;
            description.className = 'visually-hidden';
            windowElement.appendChild(description);
            rowDescriptions[row] = description;
        }
        windowElement.setAttribute('role', 'main');
    }

    // ---- Where everything goes: the window scaled, or a narrow arrangement ----

    // The smallest scale at which the window's own proportions keep every target 24 CSS
    // pixels or spaced as WCAG 2.2's 2.5.8 allows: the variants stand 300 twips apart.
    const NarrowBelowScale = 24 / (300 / TwipsPerPixel);
    const ToggleStrip = 44; // CSS pixels below the window for the symbols' toggle

    function setBox(element, left, top, width, height) {
        const style = element.style;
        style.left = left + 'px';
        style.top = top + 'px';
        style.width = width + 'px';
        style.height = height + 'px';
    }

    function place() {
        const width = document.documentElement.clientWidth;
        const height = window.innerHeight;
        const scale = Math.min(width / unzoomedWidth, (height - ToggleStrip) / unzoomedHeight);
        if (scale >= NarrowBelowScale) {
            placeWindow(width, height, scale);
        } else {
            // Within the stage's scroll bar, where a browser draws one beside the page.
            placeNarrow(stage.clientWidth);
            if (stage.clientWidth !== parseFloat(windowElement.style.width) + 16) placeNarrow(stage.clientWidth);
        }
    }

    // The window at its proportions: each control at its twips times the scale, within
    // its frame; the window centred on its own colour.
    function placeWindow(width, height, scale) {
        stage.classList.remove('narrow');
        stage.style.setProperty('--s', scale);
        stage.style.removeProperty('--swatch-symbol-scale');
        stage.style.removeProperty('--dot-symbol-scale');
        stage.style.removeProperty('--b');
        const w = unzoomedWidth * scale;
        const h = unzoomedHeight * scale;
        const left = Math.max(0, (width - w) / 2);
        const top = Math.max(0, (height - ToggleStrip - h) / 2);
        setBox(windowElement, left, top, w, h);
        const px = (twips) => (twips / TwipsPerPixel) * scale;
        for (const [element, c] of placed) {
            setBox(element, px(c.left), px(c.top), px(c.width), px(c.height));
        }
        setBox(symbolsToggle, 0, 0, NaN, NaN);
        symbolsToggle.style.width = symbolsToggle.style.height = '';
        symbolsToggle.style.left = Math.max(4, left + w - symbolsToggle.offsetWidth) + 'px';
        symbolsToggle.style.top = top + h + (ToggleStrip - symbolsToggle.offsetHeight) / 2 + 'px';
    }

    // A narrow screen: the same controls, in the same tab order, one above another, large
    // enough to tap: the title, the palette, the rows, the two buttons, the variants, the
    // message. It scrolls up and down, never sideways.
    function placeNarrow(width) {
        stage.classList.add('narrow');
        const s = 1.25; // of the window's text
        stage.style.setProperty('--s', s);
        const margin = 8;
        const gap = 8;
        const w = width - 2 * margin;
        let y = 0;
        const byArray = (array, index) => placed.find(([, c]) => c.array === array && c.index === index)[0];
        // The title on one line, or two where the screen is narrower than it.
        const title = byArray('Label1', 0);
        setBox(title, 0, y, w, 40);
        const titleHeight = Math.max(40, title.scrollHeight + 4);
        setBox(title, 0, y, w, titleHeight);
        y += titleHeight + gap;
        // The palette: seven buttons on one line, in a frame.
        const legend = 28;
        const button = Math.min(48, Math.floor((w - 16 - 6 * 6) / 7));
        const buttonGap = Math.floor((w - 16 - 7 * button) / 6);
        const frame2 = byArray('Frame2', 0);
        setBox(frame2, 0, y, w, legend + button + 12);
        for (let i = 0; i < Command2.length; ++i) setBox(Command2[i], 8 + i * (button + buttonGap), legend, button, button);
        // The swatch's face and the dot as much larger as the button and the cell are.
        stage.style.setProperty('--swatch-symbol-scale', button / 19);
        stage.style.setProperty('--b', button / 19);
        y += legend + button + 12 + gap;
        // The three rows of six cells.
        const cell = Math.min(60, Math.floor((w - 5 * 6) / 6));
        const cellGap = Math.floor((w - 6 * cell) / 5);
        for (let i = 0; i < Picture1.length; ++i) {
            const row = Math.floor(i / facts.columnCount);
            const column = i % facts.columnCount;
            setBox(Picture1[i], column * (cell + cellGap), y + row * (cell + 6), cell, cell);
        }
        stage.style.setProperty('--dot-symbol-scale', (cell * 0.76) / facts.dotDiameter); // .narrow .dot's 76 %
        y += facts.rowCount * (cell + 6) - 6 + gap;
        // "Провери" and "Чисти" side by side, as in the window.
        const half = Math.floor((w - gap) / 2);
        setBox(Command1[1], 0, y, half, 44);
        setBox(Command1[0], w - half, y, half, 44);
        y += 44 + gap;
        const frame1 = byArray('Frame1', 0);
        const option = 40;
        setBox(frame1, 0, y, w, legend + Option1.length * option + 8);
        for (let i = 0; i < Option1.length; ++i) setBox(Option1[i].parentElement, 8, legend + i * option, w - 16, option);
        y += legend + Option1.length * option + 8 + gap;
        setBox(messageBox, 0, y, w, 180);
        y += 180 + gap;
        symbolsToggle.style.width = symbolsToggle.style.height = '';
        symbolsToggle.style.left = margin + 'px';
        symbolsToggle.style.top = margin + y + 'px';
        y += symbolsToggle.offsetHeight + gap;
        setBox(windowElement, margin, margin, w, y);
    }

    // ---- Handlers, as the desktop's ----

    function Form_Load() {
        DrawStartRows();
        model.ResetEntries();
        showSelectedColour();
    }

    function Option1_Click(index) {
        ClearUserCells();
        showMessage(M.colourAllRest);
        model.LoadVariant(index);
        DrawGivenCells();
        model.PrepareEntries();
    }

    function Command1_Click(index) {
        if (index === 0) {
            ClearUserCells();
            showMessage('');
        } else {
            model.CountMismatches();
            showMessage(model.Verdict() === 0 ? M.rightSequence : M.wrongSequence);
        }
    }

    function Command2_Click(index) {
        model.SelectColour(index);
        showSelectedColour();
        say(colourName(index) + M.separator + M.chosenColour);
    }

    function Picture1_Click(index) {
        PaintCell(index);
        model.RecordEntry(index);
    }

    // ---- Painting ----

    function drawDot(cell, colourIndex) {
        cellColours[cell] = colourIndex;
        const dot = Picture1[cell].firstChild;
        dot.hidden = false;
        dot.style.background = cssColour(facts.palette[colourIndex].value);
        dot.replaceChildren();
        if (symbolsShown) dot.appendChild(dotSymbol(colourIndex));
        describeCell(cell);
    }

    const dotSymbol = (colourIndex) =>
        symbolSvg(facts.palette[colourIndex].symbol, facts.symbolOnDot, inkOn(facts.palette[colourIndex].value),
            '--dot-symbol-scale');

    function clearCell(cell) {
        cellColours[cell] = null;
        const dot = Picture1[cell].firstChild;
        dot.hidden = true;
        dot.replaceChildren();
        describeCell(cell);
    }

    function DrawStartRows() {
        for (let row = 0; row < facts.rowCount; ++row) {
            for (let column = 0; column < facts.givenColumnCount; ++column) {
                drawDot(row * facts.columnCount + column, column);
            }
            for (let column = facts.givenColumnCount; column < facts.columnCount; ++column) {
                describeCell(row * facts.columnCount + column);
            }
            describeRow(row);
        }
    }

    function DrawGivenCells() {
        for (let row = 0; row < facts.rowCount; ++row) {
            for (let column = 0; column < facts.givenColumnCount; ++column) {
                drawDot(row * facts.columnCount + column, model.PatternAt(row, column));
            }
            describeRow(row);
        }
    }

    // The dot shows the colour that the cell's entry will record.
    function PaintCell(index) {
        drawDot(index, model.SelectedColourIndex());
        say(colourName(model.SelectedColourIndex()));
    }

    function ClearUserCells() {
        model.ClearUserCells();
        for (let row = 0; row < facts.rowCount; ++row) {
            for (let column = facts.givenColumnCount; column < facts.columnCount; ++column) {
                clearCell(row * facts.columnCount + column);
            }
        }
        showSelectedColour();
    }

    function setSymbolsShown(shown) {
        symbolsShown = shown;
        symbolsToggle.setAttribute('aria-pressed', String(shown));
        for (let i = 0; i < Command2.length; ++i) {
            const swatch = Command2[i].querySelector('.swatch');
            swatch.replaceChildren();
            if (shown) {
                const value = facts.palette[i].value;
                swatch.appendChild(symbolSvg(facts.palette[i].symbol, facts.symbolOnSwatch, inkOn(value), '--swatch-symbol-scale'));
            }
        }
        for (let cell = 0; cell < Picture1.length; ++cell) {
            const dot = Picture1[cell].firstChild;
            dot.replaceChildren();
            if (shown && cellColours[cell] !== null) dot.appendChild(dotSymbol(cellColours[cell]));
        }
    }

    // ---- What the pupil and a screen reader are told ----

    let lastSaid = '';
    function say(text) {
        // The same words twice in a row are still news.
        const words = text === lastSaid ? text + '\u00a0' : text;
        announcer.textContent = words;
        lastSaid = words;
    }

    function showMessage(text) {
        messageBox.value = text;
        if (text) say(text);
    }

    function showSelectedColour() {
        const selected = model.SelectedColourIndex();
        for (let i = 0; i < Command2.length; ++i) {
            const chosen = i === selected;
            Command2[i].setAttribute('aria-pressed', String(chosen));
            document.getElementById('colour-' + i).textContent =
                chosen ? M.chosenColour + M.separator + keyOf(i) : keyOf(i);
        }
    }

    const colourNameShownIn = (cell) => (cellColours[cell] === null ? M.emptyCell : colourName(cellColours[cell]));

    function describeCell(cell) {
        const row = Math.floor(cell / facts.columnCount);
        const column = cell % facts.columnCount;
        let name = fill(M.cellName, row + 1, column + 1, colourNameShownIn(cell));
        if (column < facts.givenColumnCount) name += M.separator + M.givenCell;
        if (Picture1[cell].getAttribute('aria-label') !== name) Picture1[cell].setAttribute('aria-label', name);
    }

    function describeRow(row) {
        const given = [];
        for (let column = 0; column < facts.givenColumnCount; ++column) {
            given.push(colourNameShownIn(row * facts.columnCount + column));
        }
        rowDescriptions[row].textContent = given.join(M.separator);
    }

    // ---- Keys that work wherever the focus is, and the arrows ----

    function onKey(event) {
        if (event.ctrlKey || event.altKey || event.metaKey) return;
        const digit = Number(event.key);
        if (event.key.length === 1 && digit >= 1 && digit <= Command2.length) {
            event.preventDefault();
            if (!event.repeat) Command2_Click(digit - 1);
            return;
        }
        if (event.key === 'F2') {
            event.preventDefault();
            if (!event.repeat) setSymbolsShown(!symbolsShown);
            return;
        }
        const dx = event.key === 'ArrowLeft' ? -1 : event.key === 'ArrowRight' ? 1 : 0;
        const dy = event.key === 'ArrowUp' ? -1 : event.key === 'ArrowDown' ? 1 : 0;
        if (!dx && !dy) return;
        const cell = Picture1.indexOf(event.target);
        const swatch = Command2.indexOf(event.target);
        let to = null;
        if (cell >= 0) {
            const row = Math.floor(cell / facts.columnCount) + dy;
            const column = (cell % facts.columnCount) + dx;
            if (row >= 0 && row < facts.rowCount && column >= facts.givenColumnCount && column < facts.columnCount) {
                to = Picture1[row * facts.columnCount + column];
            }
        } else if (swatch >= 0) {
            const next = swatch + dx;
            if (next >= 0 && next < Command2.length) to = Command2[next];
        } else {
            return;
        }
        event.preventDefault();
        if (to) to.focus();
    }

    // ---- Start ----

    let texts = null;
    async function start() {
        texts = JSON.parse(document.getElementById('texts').textContent);
        document.title = facts.captionTitle;
        build();
        const module = await createExercise();
        model = boundary(module);
        Form_Load();
        setSymbolsShown(new URLSearchParams(window.location.search).has('symbols'));
        for (const radio of Option1) radio.disabled = false;
        document.addEventListener('keydown', onKey);
        symbolsToggle.addEventListener('click', () => setSymbolsShown(!symbolsShown));
        window.addEventListener('resize', place);
        // Ready first: the message for browsers without scripts goes, and with it any
        // scroll bar it gave the page, before the window takes the viewport's measure.
        document.documentElement.classList.add('ready');
        stage.hidden = false;
        place();
        window.exercise = Object.freeze({model});
        messageBox.focus({preventScroll: true});
        performance.mark('exercise-ready');
    }

    if (typeof WebAssembly === 'object') {
        start().catch((error) => {
            stage.hidden = true;
            console.error(error);
        });
    }
})();
