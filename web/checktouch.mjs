// SPDX-FileCopyrightText: 2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's whole sequence by touch, on a tablet's and on a phone's
// metrics and touch screen (the driver's device emulation), in headless
// Chromium, and with a touch screen in headless Firefox ESR:
//     node checktouch.mjs FOLDER PICTURES
// Taps clear the input box and put the keyboard into it: the page's input
// element, which brings up a phone's on-screen keyboard, takes the focus,
// and what that keyboard types, committed or composed first, reaches the
// input box. Taps test the line, count it, punch it with its two rejected
// characters and repeat; a pen presses as a finger does; each box is
// dismissed by a tap on its OK. Any error of the page fails the check.
// In Chromium, screen-reader support, switched on by the keyboard first,
// tells from the page's tree what each step did; its DevTools protocol
// types as an on-screen keyboard does. Firefox ESR's driver types keys.
// PICTURES gets each device's page with the rejection's box up.

import { activeWindow, boxButton, browserName, clearButton, counterButton, failOnPageErrors, inputMemo, isBox, isMainWindow, launch,
         punchButton, retryButton, serve, testButton } from './browser.mjs';
import { enabled, readerTree, switchReaderOn } from './readertree.mjs';
import { resolve } from 'node:path';

const [folder, pictures] = process.argv.slice(2);
const WaitMs = 60000;
// Chromium's driver emulates the devices, zoomed out to the page's width
// as they are; Firefox ESR's gives a touch screen alone, at the page's size.
const devices = ['Galaxy Tab S4 landscape', 'Galaxy S9+ landscape'];
const firefoxScreen = { width: 1600, height: 1000, hasTouch: true };

const chromium = browserName === 'chromium';
let device, page;
let failed = false;
async function fail(message) {
    if (failed)
        return;
    failed = true;
    console.log(`touch check (${browserName}, ${device}): ${message}`);
    if (pictures && page)
        await page.screenshot({ path: `${pictures}/touch-failed.png` }).catch(() => {});
    process.exit(1);
}
const say = message => console.log(`touch check (${browserName}, ${device}): ${message}`);

const { KnownDevices } = await import(process.env.PERFORON_PUPPETEER || 'puppeteer-core');
const address = await serve(resolve(folder));
const browser = await launch();

try {
    for (device of chromium ? devices : ['a touch screen']) {
        page = await browser.newPage();
        failOnPageErrors(page, fail);
        await (chromium ? page.emulate(KnownDevices[device]) : page.setViewport(firefoxScreen));
        const devtools = chromium ? await page.createCDPSession() : undefined;
        const { inTree, waitFor, waitForReading } = readerTree(page, devtools, fail);
        // What the tree reads after a step, where the browser gives it whole.
        const expect = (step, lines) => chromium ? waitForReading(step, lines) : undefined;
        const tap = point => page.touchscreen.tap(point.x, point.y);

        // Waits for a box to come up, taps its OK, and waits for it to go.
        const tapAwayBox = async step => {
            let box;
            await waitFor(step, 'the box, active', async () => (box = await activeWindow(page)) && isBox(box));
            await tap(boxButton(box));
            await waitFor(step, 'the window, active again after a tap on OK', async () => {
                const window = await activeWindow(page);
                return window && window.id !== box.id;
            });
        };

        await page.goto(`${address}/`);
        await waitFor('at start', 'the window', async () => isMainWindow(await activeWindow(page) ?? {}));
        await switchReaderOn(page, fail);
        await expect('at start', ['count: ???']);

        await tap(clearButton);
        await expect('a tap on "Eingabetext löschen"', ['input box: ""']);
        await tap(inputMemo);
        await waitFor('a tap in the input box', 'the focus on the page\'s input element for the on-screen keyboard',
                      () => page.evaluate(() => document.activeElement?.tagName === 'INPUT'
                                              && document.activeElement['data-qinputcontext'] !== undefined));
        // The on-screen keyboard commits "AB", composes "?" before it commits
        // it, and commits "C?".
        if (chromium) {
            await devtools.send('Input.insertText', { text: 'AB' });
            await devtools.send('Input.imeSetComposition', { text: '?', selectionStart: 1, selectionEnd: 1 });
            await devtools.send('Input.insertText', { text: '?' });
            await devtools.send('Input.insertText', { text: 'C?' });
        } else {
            await page.keyboard.type('AB?C?');
        }
        await expect('typed on the on-screen keyboard', ['input box: "AB?C?"']);
        say(`taps cleared the input box and gave it the keyboard; ${chromium ? "the on-screen keyboard's text" : 'typed keys'} reached it`);

        await tap(testButton);
        await expect('a tap on "Zeichentest"', ['dialog "ACHTUNG": Eingabetext falsch']);
        await tapAwayBox('the test\'s box');
        // A pen's press, as the browser reports a stylus (Chromium's driver
        // has one).
        if (chromium) {
            for (const type of ['mousePressed', 'mouseReleased'])
                await devtools.send('Input.dispatchMouseEvent', { type, x: counterButton.x, y: counterButton.y,
                                                                  button: 'left', clickCount: 1, pointerType: 'pen' });
        } else {
            await tap(counterButton);
        }
        await expect('a pen on "Character Counter"', ['dialog "WOW": Zeichenzahl zulässig']);
        await tapAwayBox('the count\'s box');
        await expect('after the count', [...enabled('Schließen', 'Lochkarte stanzen', 'Wiederholen'), 'count: 5']);

        await tap(punchButton);
        await expect('a tap on "Lochkarte stanzen"', ['dialog "ACHTUNG": Zeichen nicht in der definierten Menge!']);
        if (pictures)
            await page.screenshot({ path: `${pictures}/touch-rejection-${device.replaceAll(' ', '-')}.png` });
        await tapAwayBox('the first rejection');
        await waitFor('the second rejection', 'its box', async () => await inTree('dialog') === 1);
        await tapAwayBox('the second rejection');
        await expect('after the punch', [...enabled('Schließen', 'Wiederholen'),
                                                 'card: Spalte 1: 12, 1; Spalte 2: 12, 2; Spalte 4']);
        say(`taps tested, ${chromium ? 'a pen' : 'a tap'} counted, a tap punched the line; each box went with a tap on its OK`);

        await tap(retryButton);
        await expect('a tap on "Wiederholen"', ['input box: ""', 'card: ungestanzt']);
        say('a tap on "Wiederholen" emptied the input box and the card; no error on the page');
        await page.close();
    }
} finally {
    await browser.close();
}
