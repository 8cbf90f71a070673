// SPDX-FileCopyrightText: 2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page as an app, without a network, in a headless browser
// (PERFORON_BROWSER):  node checkoffline.mjs FOLDER WORK
// Offline: after a first visit the service worker keeps the page's files;
// with the server stopped, a reload starts the program and a line is
// punched. Update: build A served, then build B (a copy in WORK whose page
// and loader carry a mark, its worker written anew); the page open meanwhile
// keeps running A whole, and after the next start the page runs B, its
// every file, from B's cache alone. Installable: Chromium reports no
// installability error. Any error of the page fails the check.

import { activeWindow, boxButton, browserName, clearButton, client, counterButton, failOnPageErrors, inputMemo, isBox,
         isMainWindow, launch, newPage, pause, punchButton, serveFolder, testButton } from './browser.mjs';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const [folder, work] = process.argv.slice(2).map(path => resolve(path));
const WaitMs = 60000;

function fail(message) {
    console.log(`offline check in ${browserName}: ${message}`);
    process.exit(1);
}
const say = message => console.log(`offline check in ${browserName}: ${message}`);

async function waitFor(what, condition) {
    const deadline = Date.now() + WaitMs;
    while (!(await condition())) {
        if (Date.now() > deadline)
            fail(`${what} does not come`);
        await pause(100);
    }
}

// A page of its own, whose errors fail the check, once the program shows
// its window.
async function open(browser, address) {
    const page = await newPage(browser);
    failOnPageErrors(page, fail);
    await page.goto(`${address}/`);
    await waitFor('the window', async () => isMainWindow(await activeWindow(page) ?? {}));
    return page;
}

// Waits until the page's service worker has taken over.
async function workerActive(page) {
    await waitFor('the service worker, active', () => page.evaluate(async () =>
        (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated'));
}

// What the page runs: its mark and its loader's, as the page and the
// worker give them, and the caches it holds.
const running = page => page.evaluate(async () => ({
    page: document.querySelector('meta[name="perforon-check"]')?.content ?? 'A',
    loader: (await (await fetch('qtloader.js')).text()).trimEnd().endsWith('// build B') ? 'B' : 'A',
    caches: (await caches.keys()).length,
}));

const card = { x: client.left + 16, y: client.top + 176, width: 1313, height: 473 };

// A line typed, tested, counted and punched, each box dismissed by a click
// on its OK; the card's picture changes.
async function punchLine(page) {
    const dismissBox = async what => {
        let box;
        await waitFor(what, async () => (box = await activeWindow(page)) && isBox(box));
        const { x, y } = boxButton(box);
        await page.mouse.click(x, y);
        await waitFor(`the window after ${what}`, async () => isMainWindow(await activeWindow(page) ?? {}));
    };
    const blank = Buffer.from(await page.screenshot({ clip: card }));
    await page.mouse.click(clearButton.x, clearButton.y);
    await page.mouse.click(inputMemo.x, inputMemo.y);
    await page.keyboard.type('HOLZ 42');
    await page.mouse.click(testButton.x, testButton.y);
    await dismissBox('the test\'s box');
    await page.mouse.click(counterButton.x, counterButton.y);
    await dismissBox('the count\'s box');
    await page.mouse.click(punchButton.x, punchButton.y);
    await waitFor('the punched card', async () => !Buffer.from(await page.screenshot({ clip: card })).equals(blank));
}

const site = { folder };
const { address, stop } = await serveFolder(site);

// Offline.
let browser = await launch();
try {
    const page = await open(browser, address);
    await workerActive(page);
    await stop();
    await page.reload();
    await waitFor('the window, without a network', async () => isMainWindow(await activeWindow(page) ?? {}));
    await punchLine(page);
    say('after one visit, with the server stopped, a reload started the program and a line was punched');
} finally {
    await browser.close();
}

// Build B: A's files, its page and loader marked, its worker written anew
// by the build's own step.
const b = join(work, 'offline-build-b');
rmSync(b, { recursive: true, force: true });
cpSync(folder, b, { recursive: true });
writeFileSync(join(b, 'index.html'), readFileSync(join(b, 'index.html'), 'utf8')
    .replace('<head>', '<head>\n<meta name="perforon-check" content="B">'));
appendFileSync(join(b, 'qtloader.js'), '\n// build B\n');
const here = dirname(fileURLToPath(import.meta.url));
execFileSync('cmake', [`-DFOLDER=${b}`, `-DTEMPLATE=${join(here, 'serviceworker.js')}`, '-P',
                       join(here, 'serviceworker.cmake')]);

// Update, at an address of its own.
const update = { folder };
const served = await serveFolder(update);
browser = await launch();
try {
    let page = await open(browser, served.address);
    await workerActive(page);
    await page.close();
    update.folder = b;
    page = await open(browser, served.address);
    await waitFor('build B\'s worker, installed beside A\'s', () => page.evaluate(async () =>
        Boolean((await navigator.serviceWorker.getRegistration())?.waiting)));
    const meanwhile = await running(page);
    if (meanwhile.page !== 'A' || meanwhile.loader !== 'A')
        fail(`while B waits, the open page runs page ${meanwhile.page} with loader ${meanwhile.loader}`);
    await page.reload();
    await waitFor('the window after a reload', async () => isMainWindow(await activeWindow(page) ?? {}));
    const reloaded = await running(page);
    if (reloaded.page !== 'A' || reloaded.loader !== 'A')
        fail(`a reload while A's page is open runs page ${reloaded.page} with loader ${reloaded.loader}`);
    await page.close();
    page = await open(browser, served.address);
    await workerActive(page);
    const next = await running(page);
    if (next.page !== 'B' || next.loader !== 'B' || next.caches !== 1)
        fail(`the next start runs page ${next.page} with loader ${next.loader}, from ${next.caches} caches`);
    say('build A, then B served: the open page ran A whole, also reloaded; the next start ran B whole, ' +
        'from its cache alone');

    if (browserName === 'chromium') {
        const { installabilityErrors } = await (await page.createCDPSession()).send('Page.getInstallabilityErrors');
        if (installabilityErrors.length)
            fail(`Chromium reports installability errors: ${JSON.stringify(installabilityErrors)}`);
        say('Chromium reports no installability error');
    }
} finally {
    await browser.close();
}
