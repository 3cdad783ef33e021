import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi

// The small controls of the faces: the check box's fill while held, the frame's highlight line,
// the setting fields' disabled and focus looks, the label's colour flag and the lamp's disc.
TestCase {
    id: testCase
    name: "FaceControls"
    width: 500
    height: 300
    visible: true
    when: windowShown

    Component { id: checkboxComponent; TolCommonUi.CommonCheckbox { text: "Mute" } }
    Component { id: rectComponent; TolCommonUi.CommonRect { width: 100; height: 40 } }
    Component { id: fieldComponent; TolCommonUi.SettingTextField { text: "0A1B" } }
    Component {
        id: comboComponent
        TolCommonUi.SettingComboBox {
            textRole: "string"
            valueRole: "number"
            model: [{ number: 1, string: "Board" }, { number: 2, string: "None" }]
        }
    }
    Component { id: labelComponent; TolCommonUi.CommonLabel { text: "M" } }
    Component { id: circleComponent; TolCommonUi.Circle { color: "red" } }

    readonly property var style: TolCommonUi.Style

    function cleanup() {
        TolCommonUi.ColorScheme.clearPlatformAnswer()
    }

    function test_checkboxHeldDown_data() {
        return [
            { tag: "light", scheme: TolCommonUi.ColorScheme.Light, red: "#FF5D5D" },
            { tag: "dark", scheme: TolCommonUi.ColorScheme.Dark, red: "#D14747" },
        ]
    }
    function test_checkboxHeldDown(data) {
        TolCommonUi.ColorScheme.setPlatformAnswer(data.scheme)
        const box = createTemporaryObject(checkboxComponent, testCase)
        const fill = findChild(box, "box")
        verify(box.checked, "a new check box starts checked")
        mousePress(box, 10, box.height / 2)
        compare(fill.color, Qt.color(data.red))
        mouseRelease(box, 10, box.height / 2)
        verify(!box.checked)
        compare(fill.color, Qt.color("transparent"))
        mousePress(box, 10, box.height / 2)
        compare(fill.color, Qt.color("transparent"))
        mouseRelease(box, 10, box.height / 2)
        verify(box.checked)
        compare(fill.color, style.commonCheckboxColor)
    }

    function test_disabledCheckboxFadesItsCaptionOnly() {
        const box = createTemporaryObject(checkboxComponent, testCase, { enabled: false })
        compare(findChild(box, "caption").opacity, 0.3)
        compare(findChild(box, "box").color, style.commonCheckboxColor)
    }

    function test_frameHighlightLine() {
        const plain = createTemporaryObject(rectComponent, testCase)
        const cover = findChild(plain, "cover")
        compare(cover.width, 96)
        compare(cover.color, Qt.lighter(style.commonRectColor, 1.5))
        plain.color = "#336699"
        compare(cover.color, Qt.lighter("#336699", 1.5))
        plain.coverHeight = 0
        verify(!cover.visible)
    }

    function test_disabledFields() {
        const field = createTemporaryObject(fieldComponent, testCase, { enabled: false })
        const fieldBack = findChild(field, "fieldBackground")
        compare(field.color, style.settingDisabledTextColor)
        compare(fieldBack.border.color, style.settingDisabledTextBorderColor)
        compare(fieldBack.color, style.backgroundColor)

        const combo = createTemporaryObject(comboComponent, testCase, { enabled: false })
        const comboBack = findChild(combo, "comboBackground")
        compare(combo.contentItem.color, style.settingDisabledTextColor)
        compare(comboBack.color, Qt.darker(style.commonRectColor, 2.0))
        compare(comboBack.border.color, style.settingTextBorderColor)
        combo.enabled = true
        compare(comboBack.color, Qt.lighter(style.commonRectColor, 1.5))
        compare(combo.displayText, "Board")
    }

    function test_comboBorderFollowsKeyboardFocus() {
        const combo = createTemporaryObject(comboComponent, testCase)
        const back = findChild(combo, "comboBackground")
        compare(back.border.width, 1)
        combo.forceActiveFocus(Qt.TabFocusReason)
        compare(back.border.width, 2)
        combo.focus = false
        compare(back.border.width, 1)
    }

    function test_labelColourFlag() {
        const label = createTemporaryObject(labelComponent, testCase)
        compare(label.color, style.commonLabelColor)
        label.enabled = false
        compare(label.color, style.commonDisabledLabelColor)
    }

    function test_lampDisc_data() {
        return [
            { tag: "wider than tall: cut at top and bottom", w: 40, h: 20, lit: [[20, 1], [2, 10]], dark: [[1, 1]] },
            { tag: "taller than wide: centred", w: 20, h: 40, lit: [[10, 20], [10, 12]], dark: [[10, 5], [10, 35]] },
        ]
    }
    function test_lampDisc(data) {
        const circle = createTemporaryObject(circleComponent, testCase, { width: data.w, height: data.h })
        tryVerify(() => {
            const image = grabImage(circle)
            // Red on the window's white: the disc has no green.
            return data.lit.every(p => image.green(p[0], p[1]) < 50)
                    && data.dark.every(p => image.green(p[0], p[1]) > 200)
        }, 5000)
    }
}
