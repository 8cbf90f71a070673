// SPDX-FileCopyrightText: 2023-2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start in a headless browser (PERFORON_BROWSER), beside a bare
// Qt window built the same way:  node benchpage.mjs FOLDER LOADS
// FOLDER is the zip's folder with barewindow.js, .wasm and .data beside
// it. The first visit is a fresh browser context, so nothing is cached; the
// second is the next start in a context that has seen the page once, with
// its service worker active: Perforon's page then comes from the worker's
// cache, the bare page, which has no worker of its own, from the browser's
// cache (the server allows an hour). The two pages load in turn. The time
// is from the start of the page's navigation to the end of the task in
// which the program first draws a window into its canvas; the compile time
// is when the program's compiling ends. Prints the medians and the spread
// of the pairs' ratios.

import { browserName, launch, serveFolder } from './browser.mjs';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const [folder, loads = '9'] = process.argv.slice(2);
const index = readFileSync(join(folder, 'index.html'), 'utf8');
const { address } = await serveFolder({
    folder: resolve(folder),
    pages: { '/bare.html': index.replaceAll(/perforon\.(js|wasm|data)/g, 'barewindow.$1')
                                 .replaceAll('perforon_entry', 'barewindow_entry') },
}, 'max-age=3600');

// Notes the end of the task of the first picture put into a canvas, and
// the end of the program's compiling.
const firstFrame = () => {
    for (const name of ['compileStreaming', 'compile']) {
        const compile = WebAssembly[name];
        WebAssembly[name] = (...args) => compile(...args).then(module => {
            window.compiled = performance.now();
            return module;
        });
    }
    for (const name of ['putImageData', 'drawImage']) {
        const draw = CanvasRenderingContext2D.prototype[name];
        CanvasRenderingContext2D.prototype[name] = function (...args) {
            if (window.firstDraw === undefined) {
                window.firstDraw = performance.now();
                setTimeout(() => { window.firstFrame = performance.now(); });
            }
            return draw.apply(this, args);
        };
    }
};

// How long the first visit stays open once its worker is active, as a
// visitor's would, before the next start.
const StayMs = 10000;

const browser = await launch();
async function measure(context, path) {
    const page = await context.newPage();
    await page.setViewport({ width: 1600, height: 1000 });
    await page.evaluateOnNewDocument(firstFrame);
    await page.goto(`${address}${path}`);
    await page.waitForFunction(() => window.firstFrame !== undefined, { timeout: 120000 });
    return [page, await page.evaluate(() => [window.firstFrame, window.compiled])];
}
async function load(path, visit) {
    const context = await browser.createBrowserContext();
    let [page, times] = await measure(context, path);
    if (visit === 'second') {
        await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.active?.state
                                                === 'activated', { timeout: 120000 });
        await new Promise(done => setTimeout(done, StayMs));
        await page.close();
        [page, times] = await measure(context, path);
    }
    await context.close();
    return times;
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const visit of ['first', 'second']) {
    const own = [], bare = [], ratios = [], compiled = [[], []];
    for (let pair = 0; pair < Number(loads); ++pair) {
        const first = pair % 2 ? '/bare.html' : '/';
        const a = await load(first, visit), b = await load(first === '/' ? '/bare.html' : '/', visit);
        const [o, w] = first === '/' ? [a, b] : [b, a];
        own.push(o[0]); bare.push(w[0]); ratios.push(o[0] / w[0]);
        compiled[0].push(o[1]); compiled[1].push(w[1]);
    }
    const sorted = [...ratios].sort((a, b) => a - b);
    console.log(`${browserName}, ${visit} visit, page to first frame (median of ${loads} pairs): ` +
                `Perforon ${median(own).toFixed(0)} ms, bare window ${median(bare).toFixed(0)} ms`);
    console.log(`  ratio of the pairs: median ${median(ratios).toFixed(2)}, ` +
                `range ${sorted[0].toFixed(2)} to ${sorted[sorted.length - 1].toFixed(2)}`);
    console.log(`  compiled by (median): Perforon ${median(compiled[0]).toFixed(0)} ms, ` +
                `bare window ${median(compiled[1]).toFixed(0)} ms`);
}
await browser.close();
