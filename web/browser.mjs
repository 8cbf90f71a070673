// SPDX-FileCopyrightText: 2023-2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser checks share: a static web server for a folder on
// 127.0.0.1, as any would serve the zip's folder, and the browsers.

import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
};

// Serves the folder, and pages given as { '/name.html': text } beside it,
// until the process ends; resolves to its address.
export async function serve(folder, pages = {}) {
    return (await serveFolder({ folder, pages })).address;
}

// Serves SITE.folder and SITE.pages as they stand at each request, so that
// a check can serve another build at the same address; CACHING, where
// given, is the Cache-Control the files are sent with. Resolves to the
// address and a function that stops the server, as a network that goes.
export function serveFolder(site, caching) {
    const server = createServer((request, response) => {
        const { folder, pages = {} } = site;
        const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
        if (pages[path] !== undefined) {
            response.writeHead(200, { 'Content-Type': types['.html'] }).end(pages[path]);
            return;
        }
        const file = join(folder, path === '/' ? 'index.html' : path);
        let size;
        try {
            size = statSync(file).isFile() ? statSync(file).size : undefined;
        } catch {
            size = undefined;
        }
        if (!file.startsWith(folder) || size === undefined) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream',
                                  'Content-Length': size, ...(caching ? { 'Cache-Control': caching } : {}) });
        createReadStream(file).pipe(response);
    });
    return new Promise(resolve => server.listen(0, '127.0.0.1', () => {
        server.unref();
        resolve({
            address: `http://127.0.0.1:${server.address().port}`,
            stop: () => new Promise(done => {
                server.closeAllConnections();
                server.close(done);
            }),
        });
    }));
}

// The browsers the suites and checks run in: Debian's Chromium, driven
// through its DevTools protocol, and Debian's Firefox ESR, driven through
// WebDriver BiDi, both by puppeteer-core (PERFORON_PUPPETEER names its
// folder; tools/web.sh installs it), which downloads no browser of its own.
// PERFORON_BROWSER picks one: "chromium" (the default) or "firefox".
export const browserName = process.env.PERFORON_BROWSER || 'chromium';

// Either browser headless, making none of the connections a closed network
// refuses.
export async function launch(name = browserName) {
    const { default: puppeteer } = await import(process.env.PERFORON_PUPPETEER || 'puppeteer-core');
    if (name === 'firefox') {
        return puppeteer.launch({
            browser: 'firefox',
            executablePath: process.env.PERFORON_FIREFOX || '/usr/bin/firefox-esr',
            headless: true,
            extraPrefsFirefox: {
                'app.update.enabled': false,
                'browser.shell.checkDefaultBrowser': false,
                'datareporting.policy.dataSubmissionEnabled': false,
                'network.captive-portal-service.enabled': false,
                'network.connectivity-service.enabled': false,
                // The checks put text on the clipboard as another program would.
                'dom.events.testing.asyncClipboard': true,
            },
        });
    }
    return puppeteer.launch({
        browser: 'chrome',
        executablePath: process.env.PERFORON_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--disable-quic', '--no-first-run'],
    });
}

// A new page of the size the checks and suites expect.
export async function newPage(browser, width = 1600, height = 1000) {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    return page;
}

// Lets the pages at the address use the system clipboard, as a visitor's
// Chromium lets a page that the visitor pastes into. Firefox has no such
// grant: it lets a page write there only just after a click or key of the
// visitor's (its testing preference above lets the checks read it).
export async function allowClipboard(browser, address) {
    if (browserName === 'chromium')
        await browser.defaultBrowserContext().overridePermissions(address, ['clipboard-read', 'clipboard-write',
                                                                            'clipboard-sanitized-write']);
}

// Ends a check on any error of the page: an exception it did not catch,
// as a program stopped by asyncify's checks throws, or an error it logs.
export function failOnPageErrors(page, fail) {
    page.on('pageerror', error => fail(`the page's error: ${error.message}`));
    page.on('console', message => {
        if (message.type() === 'error')
            fail(`the page logged an error: ${message.text()}`);
    });
}

export const pause = ms => new Promise(done => setTimeout(done, ms));

// The window's place, and its client area inside the frame Qt for
// WebAssembly draws around it: a border of 4 pixels and a title bar of 22.
export const frame = { left: 200, top: 196, width: 1369, height: 712 };
export const client = { left: frame.left + 4, top: frame.top + 26 };
// A point of the window's client area on the page.
export const at = (x, y) => ({ x: client.left + x, y: client.top + y });
// The window's controls by their places in its client area: the input box,
// "Zeichentest", "Character Counter", and those of the sequence's group.
export const inputMemo = at(16 + 8 + 400, 56 + 16 + 12);
export const testButton = at(16 + 392 + 64, 56 + 64 + 12);
export const counterButton = at(16 + 8 + 64, 56 + 64 + 12);
export const clearButton = at(904 + 8 + 100, 56 + 32 + 12);
export const punchButton = at(904 + 216 + 100, 56 + 32 + 12);
export const retryButton = at(904 + 8 + 100, 56 + 64 + 12);
export const stopButton = at(904 + 216 + 100, 56 + 64 + 12);
// A box's one button, OK, by its place at the box's lower right: inside the
// frame's border of 4 and the box's margin of 11, 80 x 25 at least.
export const boxButton = box => ({ x: box.right - 4 - 11 - 40, y: box.bottom - 4 - 11 - 12 });

// The page's windows, as Qt for WebAssembly lays them out: each an element
// of its own, marked while it is not the active one. The active one's
// rectangle and id, or null.
export async function activeWindow(page) {
    return page.evaluate(() => {
        const shadow = document.querySelector('#qt-shadow-container')?.shadowRoot;
        const active = [...(shadow?.querySelectorAll('.qt-window:not(.inactive)') ?? [])]
                           .filter(window => window.getBoundingClientRect().width > 0);
        if (active.length !== 1)
            return null;
        const r = active[0].getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, id: active[0].id };
    });
}
export const isMainWindow = w => w.left === frame.left && w.top === frame.top && w.right === frame.left + frame.width
                                 && w.bottom === frame.top + frame.height;
export const isBox = w => w.top > frame.top && w.right - w.left < frame.width - 10;
