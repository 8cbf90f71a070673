// SPDX-FileCopyrightText: 2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's accessibility tree as the checks read it, once screen-reader
// support is on: what a reader can reach, and in Chromium, whose whole tree
// the DevTools protocol gives, what it says of the window and its box.

import { pause } from './browser.mjs';

const WaitMs = 60000;

export const buttons = ['Schließen', 'Wiederholen', 'Lochkarte stanzen', 'Eingabetext löschen',
                        'Character Counter', 'Zeichentest'];

// The six buttons' lines of a reading, those named enabled.
export const enabled = (...names) => buttons.map(name => `${name}: ${names.includes(name) ? 'enabled' : 'disabled'}`);

// The tree of the page given; DEVTOOLS, Chromium's session, reads it whole;
// FAIL ends the check with a message.
export function readerTree(page, devtools, fail) {
    // How many nodes of the role given, and the name where one is given, the
    // browser's accessibility tree holds: what a reader can reach.
    async function inTree(role, name) {
        const named = name === undefined ? '' : `[name="${name}"]`;
        return (await page.$$(`::-p-aria([role="${role}"]${named})`)).length;
    }

    // Waits until a condition given as a function holds.
    async function waitFor(step, what, condition) {
        const deadline = Date.now() + WaitMs;
        while (!(await condition())) {
            if (Date.now() > deadline)
                fail(`${step}: ${what} does not come`);
            await pause(100);
        }
    }

    // The accessibility tree as screen readers get it: its nodes by role, name,
    // value, description and whether they are disabled.
    async function tree() {
        const { nodes } = await devtools.send('Accessibility.getFullAXTree');
        return nodes.filter(node => !node.ignored).map(node => ({
            role: node.role?.value,
            name: node.name?.value ?? '',
            value: node.value?.value ?? '',
            description: node.description?.value ?? '',
            disabled: (node.properties ?? []).some(p => p.name === 'disabled' && p.value.value),
            focused: (node.properties ?? []).some(p => p.name === 'focused' && p.value.value),
        }));
    }

    // What the tree says of the window and its box, in one line per part.
    function reading(nodes) {
        const find = (role, name) => nodes.find(node => node.role === role && node.name === name);
        const lines = [];
        for (const name of buttons) {
            const button = find('button', name);
            lines.push(button ? `${name}: ${button.disabled ? 'disabled' : 'enabled'}` : `${name}: missing`);
        }
        const input = find('textbox', 'Eingabe-Box');
        const echo = find('textbox', 'Testfeld für max. 80 Zeiechen');
        lines.push(`input box: ${input ? JSON.stringify(input.value) : 'missing'}`);
        lines.push(`test field: ${echo ? JSON.stringify(echo.value) : 'missing'}`);
        // The count is the one text of digits alone, or "???" before the first.
        const count = nodes.find(node => node.role === 'StaticText' && /^(\?\?\?|\d+)$/.test(node.name));
        lines.push(`count: ${count ? count.name : 'missing'}`);
        const card = nodes.find(node => node.role === 'image' && node.name === 'Lochkarte');
        lines.push(`card: ${card ? card.description : 'missing'}`);
        for (const dialog of nodes.filter(node => node.role === 'dialog'))
            lines.push(`dialog "${dialog.name}": ${dialog.description}`);
        return lines;
    }

    // Waits until the tree reads as the test expects; the lines it expects
    // are given by their beginnings.
    async function waitForReading(step, expected) {
        const deadline = Date.now() + WaitMs;
        let lines;
        while (Date.now() < deadline) {
            lines = reading(await tree());
            if (expected.every(want => lines.some(line => line === want || line.startsWith(want))))
                return lines;
            await pause(200);
        }
        fail(`${step}: the tree reads\n  ${lines.join('\n  ')}\nexpected\n  ${expected.join('\n  ')}`);
    }

    return { inTree, waitFor, waitForReading };
}

// Switches screen-reader support on as a keyboard's user does: Tab reaches
// the page's switch first, and Enter turns it on.
export async function switchReaderOn(page, fail) {
    await page.keyboard.press('Tab');
    const focus = await page.evaluate(() => {
        const outer = document.activeElement;
        const inner = outer?.shadowRoot?.activeElement;
        return `${outer?.tagName}#${outer?.id}` + (inner ? ` > ${inner.tagName}.${inner.className}` : '');
    });
    if (focus !== 'BUTTON#readerswitch')
        fail(`Tab does not reach the switch first (it reaches ${focus})`);
    await page.keyboard.press('Enter');
}
