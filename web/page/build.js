// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: building the window's controls from the layout
// (facts/layout.h), as the desktop's ui/window/controls.cpp does.

function build() {
    const css = windowElement.style;
    stage.style.setProperty('--cell-border', facts.cellBorderWidth);
    stage.style.setProperty('--dot', facts.dotDiameter);
    stage.style.setProperty('--dot-centre', facts.cellBorderWidth + facts.dotCentreTwips / TwipsPerPixel);
    stage.style.setProperty('--button-border', facts.buttonBorderWidth);
    stage.style.setProperty('--mark', facts.chosenMarkWidth);
    stage.style.setProperty('--ring-gap', facts.focusRingGap);
    stage.style.setProperty('--ring-width', facts.focusRingWidth);
    stage.style.setProperty('--window-width', unzoomedWidth);
    stage.style.setProperty('--window-height', unzoomedHeight);
    css.background = cssColour(facts.windowBackground);
    const frames = {window: windowElement};
    for (const c of facts.controls) {
        const container = frames[c.in];
        let element = null;
        switch (c.role) {
        case 'messageBox':
        case 'sayingBox': {
            element = document.createElement('textarea');
            element.readOnly = true;
            element.className = 'message';
            element.value = texts[c.caption];
            element.setAttribute('aria-label', c.role === 'messageBox' ? M.messageBoxName : M.sayingName);
            if (c.role === 'messageBox') messageBox = element;
            else element.hidden = true; // a saying that nothing shows
            break;
        }
        case 'title':
            element = document.createElement('h1');
            element.className = 'title';
            element.textContent = c.caption;
            break;
        case 'cell': {
            element = document.createElement('button');
            element.type = 'button';
            element.className = 'cell';
            const column = c.index % facts.columnCount;
            if (column < facts.givenColumnCount) {
                element.disabled = true;
            } else {
                element.setAttribute('aria-describedby', 'row-' + Math.floor(c.index / facts.columnCount));
                element.addEventListener('click', () => cellClicked(c.index));
            }
            const dot = document.createElement('span');
            dot.className = 'dot';
            dot.hidden = true;
            element.appendChild(dot);
            cells[c.index] = element;
            break;
        }
        case 'clearButton':
        case 'checkButton': {
            element = document.createElement('button');
            element.type = 'button';
            element.className = 'flat';
            const text = document.createElement('span');
            text.textContent = c.caption;
            element.appendChild(text);
            if (c.role === 'clearButton') {
                element.addEventListener('click', clearClicked);
                clearButton = element;
            } else {
                element.addEventListener('click', checkClicked);
                checkButton = element;
            }
            break;
        }
        case 'paletteButton': {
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
            swatch.style.setProperty('--ink', inkOf(c.index));
            element.append(swatch, description);
            element.addEventListener('click', () => paletteButtonClicked(c.index));
            paletteButtons[c.index] = element;
            break;
        }
        case 'variantsFrame':
        case 'paletteFrame': {
            // A box of its own, not a fieldset: a legend lies outside the box the
            // layout's places are measured from.
            element = document.createElement('div');
            element.className = 'frame';
            const legend = document.createElement('span');
            legend.className = 'caption';
            legend.id = c.role + '-caption';
            legend.textContent = c.caption;
            element.appendChild(legend);
            element.setAttribute('role', c.role === 'variantsFrame' ? 'radiogroup' : 'group');
            element.setAttribute('aria-labelledby', legend.id);
            frames[c.role] = element;
            break;
        }
        case 'variant': {
            element = document.createElement('label');
            element.className = 'option';
            const radio = document.createElement('input');
            radio.type = 'radio';
            radio.name = 'variant';
            radio.disabled = true; // until the model is there
            radio.addEventListener('click', () => variantClicked(c.index));
            // Enter chooses too; Space on the chosen variant starts it again, as the desktop's
            // radio button does, where the browser would do nothing.
            radio.addEventListener('keydown', (event) => {
                if (event.repeat) return;
                if (event.key === 'Enter' || (event.key === ' ' && radio.checked)) {
                    event.preventDefault();
                    radio.click();
                }
            });
            element.append(radio, document.createTextNode(c.caption));
            variants[c.index] = radio;
            break;
        }
        }
        element.dataset.control = c.name;
        // Its place in the window's own layout, in logical pixels (style.css scales it).
        for (const [name, twips] of [['--l', c.left], ['--t', c.top], ['--w', c.width], ['--h', c.height]]) {
            element.style.setProperty(name, twips / TwipsPerPixel);
        }
        if (c.background !== undefined && c.role !== 'paletteButton') {
            element.style.background = cssColour(c.background);
        }
        container.appendChild(element);
        placed.push([element, c]);
    }
    // A row's open cells tell what its given cells show: the given cells take no focus.
    for (let row = 0; row < facts.rowCount; ++row) {
        // Hidden: read as the cells' description, never on its own at the page's end.
        const description = document.createElement('span');
        description.id = 'row-' + row;
        description.hidden = true;
        windowElement.appendChild(description);
        rowDescriptions[row] = description;
    }
    windowElement.setAttribute('role', 'main');
}
