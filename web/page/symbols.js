// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the colours' symbols (facts/symbolshapes.h), as SVG.

const svgNS = 'http://www.w3.org/2000/svg';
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
            // Its corners and sides as the desktop draws them (facts/symbolshapes.h).
            add('polygon', {points: part.at[size].points.map(([x, y]) => `${x.toFixed(3)},${y.toFixed(3)}`).join(' ')});
        } else if (part.part === 'Rect') {
            const {width, height} = part.at[size];
            add('rect', {x: -width / 2, y: -height / 2, width, height});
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
