import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// The test tone of a row; the combined modes light this place and the loop's. Values without an icon leave the place empty.
StatusImage {
    id: image
    required property int testMode
    // qmllint disable type
    readonly property string _icon: {
        switch (testMode) {
        case TolCommonUi.Enums.ETestMode.Tone:
        case TolCommonUi.Enums.ETestMode.LoopAndTone:
            return "testModeTone"
        case TolCommonUi.Enums.ETestMode.Tone2:
        case TolCommonUi.Enums.ETestMode.LoopAndTone2:
            return "testModeTone2"
        default:
            return ""
        }
    }
    // qmllint enable type
    source: _icon === "" ? "" : Icons[_icon + (isWhite ? "White" : "Black")]
}
