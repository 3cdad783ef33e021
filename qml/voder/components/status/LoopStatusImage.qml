import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// The test loop of a row. Values without an icon leave the place empty.
StatusImage {
    id: image
    required property int testMode
    // qmllint disable type
    readonly property string _icon: {
        switch (testMode) {
        case TolCommonUi.Enums.ETestMode.Loop:
        case TolCommonUi.Enums.ETestMode.LoopAndTone:
        case TolCommonUi.Enums.ETestMode.LoopAndTone2:
            return "testModeLoop"
        case TolCommonUi.Enums.ETestMode.LoopBack:
            return "testModeLoopBack"
        default:
            return ""
        }
    }
    // qmllint enable type
    source: _icon === "" ? "" : Icons[_icon + (isWhite ? "White" : "Black")]
}
