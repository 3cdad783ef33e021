import QtQuick
import QtTest
import voder.gui

// The shortcuts page over the window's "Shortcuts" stand-in, with the bridge's real key texts
// (its layout conversion is the bridge's own, tested with it):
// what one press shows and whether it passes the check, the rules across several presses, what
// Apply and Reset do, the red text, and leaving the page through the frame.
TestCase {
    id: testCase
    name: "ShortcutsPage"
    when: windowShown
    visible: true
    width: 1600
    height: 900

    SettingsWindow { id: appWindow }
    SettingsBridge { id: bridge }
    SettingsDataManager { id: manager }
    Component {
        id: frame_component
        SettingsTabArea {
            width: testCase.width
            height: testCase.height
            isCurrent: true
            palette: Style.palette  // as the main window passes it on
        }
    }
    property var frame: null
    property var defaults: ({})
    readonly property var otherFields: ["resetSelection", "openCloseControlTab", "expandLevelsArea"]

    function initTestCase() {
        _context.set("_qml_bridge", bridge)
        _context.set("_icom_data_manager", manager)
        const store = appWindow.shortcutsSettings
        const saved = {}
        for (const key of ["createGroup", "resetSelection", "toggleSearchBar", "openCloseControlTab", "expandLevelsArea"])
            saved[key] = store[key]
        defaults = saved
    }
    function init() {
        bridge.reset()
        bridge.permissions = ["SettingsShortcuts", "SettingsGeneral"]
        _context.clearSettings()
        appWindow.resetAll()
        for (const key in defaults)
            appWindow.shortcutsSettings[key] = defaults[key]
    }
    function makePage() {
        _context.setStoredValue("SettingsTabArea", "currentAllEntriesIndex", 6)
        frame = createTemporaryObject(frame_component, testCase)
        verify(frame)
        tryVerify(() => frame.pageAt(6) !== null)
        const page = frame.pageAt(6)
        tryCompare(frame, "shownPage", page)
        return page
    }
    function field(page, key) {
        const item = page.fieldOf(key)
        verify(item, key)
        return item
    }
    // A press as [key, modifiers] into the field of `key`.
    function press(page, key, stroke) {
        const target = field(page, key)
        target.forceActiveFocus()
        verify(target.activeFocus, key)
        keyClick(stroke[0], stroke[1] || Qt.NoModifier)
    }
    function isRed(item) { return Qt.colorEqual(item.color, Style.redText) }

    // One press into a field: the text, whether it passed, and what that unlocks.
    function test_one_press_data() {
        return [
            { tag: "a free sequence", key: "createGroup", stroke: [Qt.Key_K, Qt.AltModifier], text: "Alt+K", passed: true },
            { tag: "another key has it", key: "createGroup", stroke: [Qt.Key_U, Qt.AltModifier], text: "Alt+U", passed: false },
            { tag: "the hidden reset of filters", key: "toggleSearchBar", stroke: [Qt.Key_R, Qt.ControlModifier], text: "Ctrl+R",
              passed: false },
            { tag: "the hidden settings menu", key: "resetSelection", stroke: [Qt.Key_S, Qt.ControlModifier], text: "Ctrl+S",
              passed: false },
            { tag: "a read-only key's", key: "createGroup", stroke: [Qt.Key_F1], text: "F1", passed: false },
            { tag: "Tab stays in the field", key: "createGroup", stroke: [Qt.Key_Tab], text: "Tab", passed: false },
            // The test's press of a modifier key carries no modifier state yet, so the text is
            // "..." where a desktop shows "Ctrl+..."; either fails the check.
            { tag: "Ctrl alone", key: "createGroup", stroke: [Qt.Key_Control, Qt.ControlModifier], text: "...",
              passed: false },
        ]
    }
    function test_one_press(data) {
        const page = makePage()
        press(page, data.key, data.stroke)
        const edited = field(page, data.key)
        compare(edited.text, data.text)
        verify(edited.activeFocus, "the focus stays")
        compare(isRed(edited), !data.passed)
        compare(page.changes[data.key], data.text, "pending either way")
        compare(page.canApplyChanges, data.passed)
        compare(page.applyButton.enabled, data.passed)
        compare(page.resetButton.enabled, data.passed, "a first failed press leaves the page unmodified")
        for (const other of otherFields.filter(k => k !== data.key))
            compare(field(page, other).enabled, data.passed, other)
        verify(edited.enabled)
        verify(field(page, "openConnectionsTab").readOnly)
    }

    // Several presses: where the page ends, and what Apply then stores.
    function test_presses_data() {
        return [
            { tag: "two fields, one new sequence", strokes: [["createGroup", [Qt.Key_K, Qt.AltModifier]],
                                                             ["resetSelection", [Qt.Key_K, Qt.AltModifier]]],
              red: ["resetSelection"], apply: false, stored: { createGroup: "Alt+N", resetSelection: "Esc" } },
            { tag: "no swap in one step", strokes: [["createGroup", [Qt.Key_Escape]]],
              red: ["createGroup"], apply: false, stored: { createGroup: "Alt+N" } },
            { tag: "a failed first press mended", strokes: [["createGroup", [Qt.Key_F1]], ["createGroup", [Qt.Key_K, Qt.AltModifier]]],
              red: [], apply: true, stored: { createGroup: "Alt+K" } },
            { tag: "the stored sequence again", strokes: [["createGroup", [Qt.Key_K, Qt.AltModifier]],
                                                          ["resetSelection", [Qt.Key_J, Qt.AltModifier]],
                                                          ["createGroup", [Qt.Key_N, Qt.AltModifier]]],
              red: [], apply: true, stored: { createGroup: "Alt+N", resetSelection: "Alt+J" } },
            { tag: "a failed press taken back", strokes: [["createGroup", [Qt.Key_F1]], ["createGroup", [Qt.Key_N, Qt.AltModifier]]],
              red: [], apply: false, stored: { createGroup: "Alt+N" } },
            { tag: "a failed press after a good one", strokes: [["createGroup", [Qt.Key_K, Qt.AltModifier]],
                                                                ["resetSelection", [Qt.Key_F2]]],
              red: ["resetSelection"], apply: false, stored: { createGroup: "Alt+N", resetSelection: "Esc" } },
            { tag: "a modifier alone after a good one", strokes: [["createGroup", [Qt.Key_K, Qt.AltModifier]],
                                                                  ["resetSelection", [Qt.Key_Alt, Qt.AltModifier]]],
              red: ["resetSelection"], apply: false, stored: { createGroup: "Alt+N", resetSelection: "Esc" } },
        ]
    }
    function test_presses(data) {
        const page = makePage()
        for (const [key, stroke] of data.strokes)
            press(page, key, stroke)
        for (const key of ["createGroup", "resetSelection"])
            compare(isRed(field(page, key)), data.red.indexOf(key) >= 0, key)
        compare(page.applyButton.enabled, data.apply)
        compare(field(page, "expandLevelsArea").enabled, data.red.length === 0, "the other fields")
        // Apply writes nothing while the last check failed, whatever the button says.
        page.applyChanges()
        for (const key in data.stored)
            compare(appWindow.shortcutsSettings[key], data.stored[key], key)
        if (data.apply)
            compare([page.modifiedByUser, page.applyButton.enabled, Object.keys(page.changes).length], [false, false, 0])
    }

    function test_reset() {
        const page = makePage()
        press(page, "toggleSearchBar", [Qt.Key_B, Qt.ControlModifier])
        press(page, "createGroup", [Qt.Key_F1])
        verify(page.resetButton.enabled)
        mouseClick(page.resetButton)
        compare([field(page, "toggleSearchBar").text, field(page, "createGroup").text], ["Ctrl+F", "Alt+N"])
        compare([isRed(field(page, "createGroup")), field(page, "resetSelection").enabled], [false, true])
        compare([page.modifiedByUser, page.canApplyChanges, page.currentEditableShortcut], [false, false, ""])
        compare(appWindow.shortcutsSettings.toggleSearchBar, "Ctrl+F")
    }

    // The red text is drawn, not only set.
    function test_red_text_drawn() {
        const page = makePage()
        const target = field(page, "createGroup")
        // The whole frame, read where the field lies: a grab of the field alone comes out shifted
        // inside the scrolling area.
        function redPixels() {
            const image = grabImage(frame)
            const at = target.mapToItem(frame, 0, 0)
            let count = 0
            for (let x = Math.round(at.x); x < at.x + target.width; ++x) {
                for (let y = Math.round(at.y); y < at.y + target.height; ++y) {
                    const c = image.pixel(x, y)
                    if (c.r > 0.8 && c.r - c.g > 0.35 && c.r - c.b > 0.35)
                        ++count
                }
            }
            return count
        }
        waitForRendering(frame)
        compare(redPixels(), 0)
        press(page, "createGroup", [Qt.Key_U, Qt.AltModifier])
        tryVerify(() => redPixels() > 0)
    }

    // Through the frame: a failed check is reset without a question, a good one is asked about.
    function test_leaving_data() {
        return [
            { tag: "failed check", stroke: [Qt.Key_F1], dialog: false },
            { tag: "passed check", stroke: [Qt.Key_K, Qt.AltModifier], dialog: true },
        ]
    }
    function test_leaving(data) {
        const page = makePage()
        press(page, "createGroup", [Qt.Key_K, Qt.AltModifier])
        press(page, "createGroup", data.stroke)
        frame.listModel.currentIndex = frame.listModel.entries.findIndex(e => e.title === "General")
        if (data.dialog) {
            tryCompare(frame.applyUnsavedDialog, "opened", true)
            frame.applyUnsavedDialog.accept()
            compare(appWindow.shortcutsSettings.createGroup, "Alt+K")
        } else {
            compare(frame.applyUnsavedDialog.visible, false)
            compare([field(page, "createGroup").text, appWindow.shortcutsSettings.createGroup], ["Alt+N", "Alt+N"])
        }
        tryCompare(frame, "shownPage", frame.pageAt(0))
    }

    function test_screenshot() {
        const page = makePage()
        press(page, "createGroup", [Qt.Key_U, Qt.AltModifier])
        waitForRendering(frame)
        compare(_screenshots.take(testCase.Window.window, "settings-shortcuts"), "")
    }
}
