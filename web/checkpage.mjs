// SPDX-FileCopyrightText: 2023-2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the page of the zip's folder as a visitor would, in a headless
// browser (PERFORON_BROWSER):  node checkpage.mjs FOLDER PICTURES
// The page loads and shows the window at its place; a click on
// "Zeichentest" brings up its box, above the card and centred on the
// window, and Enter dismisses it; the wheel, a resize and the focus taken
// by another tab leave a box up and working; German characters typed
// through the browser's keyboard count one each; a line pasted from the
// clipboard arrives whole; "Schließen" ends the program and the page says
// so. A small link beside the window's place leads to the notices. Any
// error of the page fails the check. PICTURES gets the page with the box
// up.

import { activeWindow, allowClipboard, at, boxButton, browserName, client, counterButton, failOnPageErrors, frame,
         inputMemo, isBox, isMainWindow, launch, newPage, pause, retryButton, serve, stopButton,
         testButton } from './browser.mjs';
import { resolve } from 'node:path';

const [folder, pictures] = process.argv.slice(2);
const WaitMs = 60000;

const counterLabel = { x: client.left + 16 + 144, y: client.top + 56 + 64, width: 60, height: 24 };
const cardTop = client.top + 176;

// WCAG's contrast ratio of two CSS colours "rgb(r, g, b)": a text reads at
// 4.5:1 or better.
const TextContrast = 4.5;
function contrast(a, b) {
    const luminance = colour => {
        const [r, g, b] = colour.match(/\d+/g).slice(0, 3).map(c => c / 255)
            .map(c => c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (high + 0.05) / (low + 0.05);
}

function fail(message) {
    console.log(`page check in ${browserName}: ${message}`);
    process.exit(1);
}
const say = message => console.log(`page check in ${browserName}: ${message}`);

const address = await serve(resolve(folder));
const browser = await launch();
const page = await newPage(browser);
failOnPageErrors(page, fail);
await allowClipboard(browser, address);

// Waits until the active window is one the test names.
async function waitForActive(what, isIt) {
    const deadline = Date.now() + WaitMs;
    let window;
    while (Date.now() < deadline) {
        window = await activeWindow(page);
        if (window && isIt(window))
            return window;
        await pause(100);
    }
    // Where the page's keyboard focus is, inside Qt's shadow root or not.
    const focus = await page.evaluate(() => {
        const name = e => e ? `${e.tagName.toLowerCase()}${e.id ? '#' + e.id : ''}${e.className ? '.' + String(e.className).split(' ').join('.') : ''}` : 'none';
        const outer = document.activeElement;
        const inner = outer?.shadowRoot?.activeElement;
        const windows = [...(outer?.shadowRoot?.querySelectorAll('.qt-window') ?? [])]
            .map(w => `${w.id}${w.classList.contains('inactive') ? '' : ' (active)'} at ${Math.round(w.getBoundingClientRect().left)}`);
        return (inner ? `${name(inner)} (in ${name(outer)}), window ${name(inner.closest('.qt-window'))}` : name(outer))
               + `; windows: ${windows.join(', ')}`;
    });
    fail(`${what} did not become the active window (active window: ${JSON.stringify(window)}; keyboard focus: ${focus})`);
}

async function click(point) {
    await page.mouse.click(point.x, point.y);
}

// The keys of a German keyboard, as Chromium reports them: each character
// with the key that types it. The driver's own keyboard is an American one,
// without these keys; Firefox is given the characters themselves.
const germanKeys = {
    'ä': { code: 'Quote', keyCode: 222 },
    'ö': { code: 'Semicolon', keyCode: 186 },
    'ü': { code: 'BracketLeft', keyCode: 219 },
    'ß': { code: 'Minus', keyCode: 189 },
    '€': { code: 'KeyE', keyCode: 69, modifiers: 6 }, // AltGr: Ctrl and Alt, as Windows has it
};
const devtools = browserName === 'chromium' ? await page.createCDPSession() : null;

async function typeGerman(text) {
    for (const character of text) {
        const key = germanKeys[character];
        if (!key || !devtools) {
            await page.keyboard.type(character);
            continue;
        }
        const event = { key: character, code: key.code, windowsVirtualKeyCode: key.keyCode,
                        modifiers: key.modifiers ?? 0 };
        await devtools.send('Input.dispatchKeyEvent', { type: 'keyDown', text: character, ...event });
        await devtools.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    }
}

// Tests and counts what is entered into the cleared input box, typed
// through the browser's keyboard or pasted, dismissing both boxes with
// Enter, and gives the picture of the count.
async function countEntered(text, enter = typeGerman) {
    await click(retryButton);
    await click(inputMemo);
    await enter(text);
    await click(testButton);
    await waitForActive('the box of the character test', isBox);
    await page.keyboard.press('Enter');
    await waitForActive('the window after the character test', isMainWindow);
    await page.keyboard.press('Enter'); // the count, its default button
    await waitForActive('the box of the count', isBox);
    await page.keyboard.press('Enter');
    await waitForActive('the window after the count', isMainWindow);
    return Buffer.from(await page.screenshot({ clip: counterLabel }));
}

// The input box as it shows once the keyboard has left it for
// "Zeichentest", without its caret, after the steps given.
const inputBox = { x: client.left + 16 + 8, y: client.top + 56 + 16, width: 857, height: 25 };
const testButtonFace = { x: client.left + 16 + 392, y: client.top + 56 + 64, width: 129, height: 25 };
const shot = async clip => Buffer.from(await page.screenshot({ clip }));
async function inputAfter(steps) {
    await steps();
    const unfocused = await shot(testButtonFace);
    await page.keyboard.press('Tab');
    const deadline = Date.now() + WaitMs;
    while ((await shot(testButtonFace)).equals(unfocused)) {
        if (Date.now() > deadline)
            fail('Tab did not take the keyboard from the input box to "Zeichentest"');
        await pause(50);
    }
    // The input box's repaint without its caret may come a frame after the
    // button's: its picture is taken once two frames apart show it alike.
    let settled = await shot(inputBox);
    for (;;) {
        await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
        const again = await shot(inputBox);
        if (again.equals(settled))
            return again;
        settled = again;
    }
}

// Waits until the input box, once the keyboard has left it, shows as given.
async function waitForInput(expected, what) {
    await page.keyboard.press('Tab');
    const deadline = Date.now() + WaitMs;
    while (!(await shot(inputBox)).equals(expected)) {
        if (Date.now() > deadline) {
            if (pictures) {
                await page.screenshot({ path: `${pictures}/page-input-${browserName}.png` });
                (await import('node:fs')).writeFileSync(`${pictures}/page-input-expected-${browserName}.png`, expected);
            }
            fail(`${what}: the input box does not show "45123" (the page: page-input-${browserName}.png)`);
        }
        await pause(100);
    }
}

// Puts a line on the system clipboard, as another program would, and
// pastes it with Ctrl+V.
async function paste(text) {
    await page.evaluate(text => navigator.clipboard.writeText(text), text);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
}

try {
    await page.goto(`${address}/`);
    if (await page.title() !== 'Perforon')
        fail(`the page is titled "${await page.title()}"`);
    const mainWindow = await waitForActive('the window', isMainWindow);
    say(`the window shows at ${frame.left},${frame.top}, active`);

    // The notices, linked from a corner clear of the window's place.
    const link = await (await page.$('#licences')).boundingBox();
    if (!link || (link.x < frame.left + frame.width && link.x + link.width > frame.left
                  && link.y < frame.top + frame.height && link.y + link.height > frame.top))
        fail(`the "Lizenzen" link (${JSON.stringify(link)}) is missing or covers the window's place`);
    const [ink, paper] = await page.evaluate(() => [getComputedStyle(document.getElementById('licences')).color,
                                                     getComputedStyle(document.body).backgroundColor]);
    if (contrast(ink, paper) < TextContrast)
        fail(`the "Lizenzen" link, ${ink} on ${paper}, has a contrast of ${contrast(ink, paper).toFixed(1)}:1`);
    const notices = await page.evaluate(async () => (await fetch(document.getElementById('licences').href)).text());
    if (!notices.includes('Perforon und was es mitbringt') || !notices.includes('LGPL-3.0'))
        fail('the "Lizenzen" link does not lead to the notices');
    say(`"Lizenzen" at ${JSON.stringify(link)}, ${contrast(ink, paper).toFixed(1)}:1 on the page, leads to the notices`);

    await click(testButton);
    const box = await waitForActive('the box of "Zeichentest"', isBox);
    if (pictures)
        await page.screenshot({ path: `${pictures}/page-box-${browserName}.png` });
    const offCentre = (box.left + box.right) / 2 - (frame.left + frame.width / 2);
    say(`a click on Zeichentest brought up its box at ${JSON.stringify(box)}`);
    if (box.bottom >= cardTop || Math.abs(offCentre) > 3)
        fail(`the box lies off its place above the card, centred on the window`);
    await page.keyboard.press('Enter');
    await waitForActive('the window after Enter', isMainWindow);
    say('Enter dismissed the box');

    // While a box is up: the wheel over the window and the box, the page
    // resized and given back, and the focus taken by another tab and given
    // back. The box stays and goes with a click on its OK.
    await click(counterButton);
    const waiting = await waitForActive('the count\'s box, for the wheel, a resize and the focus', isBox);
    for (const point of [inputMemo, { x: (waiting.left + waiting.right) / 2, y: (waiting.top + waiting.bottom) / 2 }]) {
        await page.mouse.move(point.x, point.y);
        await page.mouse.wheel({ deltaY: 120 });
    }
    await page.setViewport({ width: 1400, height: 800 });
    await page.setViewport({ width: 1600, height: 1000 });
    const other = await browser.newPage();
    await other.bringToFront();
    await page.bringToFront();
    await other.close();
    const after = await waitForActive('the box after the wheel, a resize and the focus', isBox);
    await click(boxButton(after));
    await waitForActive('the window after a click on the box\'s OK', isMainWindow);
    say('the wheel, a resize and the focus taken and given back while the box was up; a click on OK dismissed it');

    // Enter twice at once, as a quick hand gives it: the first closes the
    // box, the second presses the default button, "Character Counter",
    // before the closed box's loop has woken. The count's box comes up and
    // answers Enter. (The first key's release finds its box gone.)
    await click(retryButton);
    await click(testButton);
    const testBox = await waitForActive('the box of "Zeichentest" again', isBox);
    await page.evaluate((box, window) => {
        const shadow = document.querySelector('#qt-shadow-container').shadowRoot;
        for (const id of [box, window]) {
            for (const type of ['keydown', 'keyup'])
                [...shadow.querySelectorAll('.qt-window')].find(w => w.id === id)?.dispatchEvent(new KeyboardEvent(type, {
                    key: 'Enter', code: 'Enter', keyCode: 13, bubbles: true, cancelable: true, composed: true }));
        }
    }, testBox.id, mainWindow.id);
    await waitForActive('the box of the count after Enter twice at once', w => isBox(w) && w.id !== testBox.id);
    await page.keyboard.press('Enter');
    await waitForActive('the window after the count\'s box', isMainWindow);
    say('Enter twice at once: the box closed, the count\'s box came up and Enter dismissed it');

    // Keys and clicks that come while earlier ones are held arrive after
    // them, in their order. Enter closes the box, and before its loop has
    // woken, a click in the input box and "12" come; then, each in a turn
    // of the browser's loop of its own while those may still be held, "3",
    // typed through the page's input element as the browser types text
    // once the input box has the keyboard, a click at the box's start and
    // "45". The box holds "45123".
    await click(retryButton);
    const expected = await inputAfter(async () => {
        await click(inputMemo);
        await page.keyboard.type('45123');
    });
    await click(retryButton);
    // The clicks sent from the page are the mouse's, by the browser's own
    // number for it, which a real click tells.
    await page.evaluate(() => document.addEventListener('pointerdown', event => {
        window.mousePointer = event.pointerId;
    }, { capture: true, once: true }));
    await click(testButton);
    const heldBox = await waitForActive('the box of "Zeichentest" once more', isBox);
    await page.evaluate((box, main, inBox, atStart) => {
        const shadow = document.querySelector('#qt-shadow-container').shadowRoot;
        // A window that a key closes is gone by the key's release.
        const element = id => [...shadow.querySelectorAll('.qt-window')].find(w => w.id === id);
        const key = (id, key, code) => {
            for (const type of ['keydown', 'keyup'])
                element(id)?.dispatchEvent(new KeyboardEvent(type, { key, code, keyCode: key.charCodeAt(0),
                    bubbles: true, cancelable: true, composed: true }));
        };
        const click = point => {
            const target = shadow.elementFromPoint(point.x, point.y);
            for (const type of ['pointerdown', 'pointerup'])
                target.dispatchEvent(new PointerEvent(type, { clientX: point.x, clientY: point.y, button: 0,
                    buttons: type === 'pointerdown' ? 1 : 0, pointerId: mousePointer, pointerType: 'mouse', isPrimary: true,
                    bubbles: true, cancelable: true, composed: true }));
        };
        const digit = d => () => key(main, d, `Digit${d}`);
        const typed = text => () => [...document.body.querySelectorAll('input')]
            .find(input => input['data-qinputcontext'] !== undefined)
            .dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: text, bubbles: true }));
        key(box, 'Enter', 'Enter');
        click(inBox);
        digit('1')();
        digit('2')();
        const later = [typed('3'), () => click(atStart), digit('4'), digit('5')];
        return later.reduce((turns, step) => turns.then(() => new Promise(next => setTimeout(() => {
            step();
            next();
        }))), Promise.resolve());
    }, heldBox.id, mainWindow.id, at(16 + 8 + 200, 56 + 16 + 12), at(16 + 8 + 3, 56 + 16 + 12));
    await waitForInput(expected, 'keys and clicks sent while earlier ones were held');
    say('keys and clicks sent while earlier ones were held arrived in their order');

    await click(retryButton);
    const german = await countEntered('äöüß€');
    const five = await countEntered('ABCDE');
    const four = await countEntered('ABCD');
    if (!german.equals(five) || five.equals(four))
        fail('"äöüß€" typed through the browser does not count five characters');
    say('"äöüß€" typed through the browser counts five characters, as "ABCDE" does');
    const pasted = await countEntered('HOLZ 42 STROM', paste);
    const thirteen = await countEntered('ABCDEFGHIJKLM');
    if (!pasted.equals(thirteen))
        fail('"HOLZ 42 STROM" pasted from the clipboard with Ctrl+V does not count 13 characters');
    say('"HOLZ 42 STROM" pasted from the clipboard with Ctrl+V counts 13 characters');

    await click(stopButton);
    await page.waitForFunction(() => getComputedStyle(document.getElementById('notice')).display !== 'none'
                                         && document.getElementById('message').textContent.includes('beendet'),
                               { timeout: WaitMs });
    say(`Schließen ended the program; the page says "${await page.$eval('#message', m => m.textContent)}"`);
} finally {
    await browser.close();
}
