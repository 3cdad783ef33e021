import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi

// Menus and dialogs take the theme's colours of their own, as the window's palette does not reach
// popups: a dark menu is dark with light entries (greyed only when disabled), a dark dialog's body
// is dark under its light texts. The window here has no palette, so nothing is inherited.
TestCase {
    id: testCase
    name: "MenuTheme"
    when: windowShown
    visible: true
    width: 600
    height: 400

    FakeMenuWindow { id: appWindow }

    Component {
        id: menuComponent
        BaseMenu {
            id: menu
            readonly property alias plain: plain
            readonly property alias off: off
            ContextMenuItem { id: plain; text: "Properties" }
            ContextMenuItem { id: off; text: "Unavailable"; enabled: false }
        }
    }
    Component {
        id: radioComponent
        ListRadioMenu { currentValue: 1; items: [{ number: 1, string: "One" }, { number: 2, string: "Two" }] }
    }
    Component {
        id: dialogComponent
        IconlessDialog {
            title: "Rename channel"
            Label { id: label; objectName: "bodyLabel"; text: "Channel name"; color: Style.palette.text }
        }
    }

    function setTheme(dark) {
        TolCommonUi.ColorScheme.requested = dark ? TolCommonUi.ColorScheme.Dark : TolCommonUi.ColorScheme.Light
        Style.colorScheme = dark ? TolCommonUi.ColorScheme.Dark : TolCommonUi.ColorScheme.Light
    }
    function cleanup() {
        TolCommonUi.ColorScheme.requested = TolCommonUi.ColorScheme.Unknown
        Style.colorScheme = TolCommonUi.ColorScheme.Light
    }
    function same(actual, expected, what) {
        verify(Qt.colorEqual(actual, expected), what + ": " + actual + " instead of " + expected)
    }

    function test_menus_follow_the_theme_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }
    function test_menus_follow_the_theme(data) {
        setTheme(data.dark)
        const menu = createTemporaryObject(menuComponent, testCase)
        menu.popup(10, 10)
        tryCompare(menu, "opened", true)
        same(menu.background.color, Style.palette.base, "menu background")
        same(menu.plain.contentItem.color, Style.palette.text, "entry")
        same(menu.off.contentItem.color, Style.palette.disabled.text, "disabled entry")
        verify(!Qt.colorEqual(menu.plain.contentItem.color, menu.off.contentItem.color), "an entry does not look disabled")
        menu.plain.highlighted = true
        same(menu.plain.contentItem.color, Style.palette.highlightedText, "highlighted entry")
        menu.close()

        const radio = createTemporaryObject(radioComponent, testCase)
        radio.popup(10, 10)
        tryCompare(radio, "opened", true)
        same(radio.background.color, Style.palette.base, "radio menu background")
        radio.close()
    }

    function test_dialog_body_follows_the_theme_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
    }
    function test_dialog_body_follows_the_theme(data) {
        setTheme(data.dark)
        const dialog = createTemporaryObject(dialogComponent, testCase)
        dialog.open()
        tryCompare(dialog, "opened", true)
        same(dialog.background.color, Style.palette.window, "dialog body")
        dialog.close()
    }
}
