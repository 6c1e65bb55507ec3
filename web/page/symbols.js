// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: the colours' symbols (facts/symbolshapes.h), as SVG.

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
