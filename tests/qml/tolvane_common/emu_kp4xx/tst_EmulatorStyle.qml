import QtQuick
import QtTest
import tolvane_common.gui as TolCommonUi

// The emulator's style values: role colours follow the set in force (palette roles, the
// disabled group and the colour group's lamps), the panel screen's colours and the face sizes
// do not change with it.
TestCase {
    name: "EmulatorStyle"

    readonly property var style: TolCommonUi.Style

    function cleanup() {
        TolCommonUi.ColorScheme.clearPlatformAnswer()
    }

    function test_roleColours_data() {
        return [
            { tag: "light", scheme: TolCommonUi.ColorScheme.Light,
              colours: { backgroundColor: "#EEEEEE", commonButtonColor: "#EEEEEE", commonButtonHoverColor: "#0078D7",
                         commonDisabledLabelColor: "#787878", settingDisabledTextBorderColor: "#DADADA",
                         commonCheckboxClickColor: "#FF5D5D", errorStatusColor: "#FF5D5D", joystickMenuBorderColor: "#FF5D5D",
                         joystickControlColor: "#C9E7FF", joystickFreeChannelColor: "#FFFFFF", gainColor: "#B6B6B6",
                         commonButtonHeldColor: "#E4FFD7", warningStatusColor: "#F4DC00" } },
            { tag: "dark", scheme: TolCommonUi.ColorScheme.Dark,
              colours: { backgroundColor: "#3C3C3C", commonButtonColor: "#2D2D2D", commonButtonHoverColor: "#51BBEA",
                         commonDisabledLabelColor: "#9D9D9D", settingDisabledTextBorderColor: "#5A5A5A",
                         commonCheckboxClickColor: "#D14747", errorStatusColor: "#D14747", joystickMenuBorderColor: "#D14747",
                         joystickControlColor: "#3D464D", joystickFreeChannelColor: "#212121", gainColor: "#646464",
                         commonButtonHeldColor: "#1B5500", warningStatusColor: "#C7B300" } },
        ]
    }
    function test_roleColours(data) {
        TolCommonUi.ColorScheme.setPlatformAnswer(data.scheme)
        for (const name in data.colours)
            compare(style[name], Qt.color(data.colours[name]), name)
        compare(style.screenDrawColor, Qt.color("lightgray"))
        compare(style.screenEraseColor, Qt.color("black"))
    }

    function test_faceSizes() {
        const width = TolCommonUi.Style.AreaWidth // qmllint disable type
        const height = TolCommonUi.Style.AreaHeight // qmllint disable type
        compare([width.KP412, height.KP412], [1408, 179])
        compare([width.KP416S, height.KP416S], [width.KP416, height.KP416])
        compare([width.KP416, height.KP416], [810, 334])
        compare([width.KP401, height.KP401], [width.KP405, height.KP405])
        compare([width.KP440T, height.KP440T], [1582, 319])
        compare(style.itemMinHeight, style.itemMaxHeight)
    }
}
