import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// One red icon per test mode, for places that show the mode in a single image; no icon, no size.
Image {
    required property int testMode
    // qmllint disable type
    source: {
        switch (testMode) {
        case TolCommonUi.Enums.ETestMode.Tone: return Icons.testModeToneRed
        case TolCommonUi.Enums.ETestMode.Tone2: return Icons.testModeTone2Red
        case TolCommonUi.Enums.ETestMode.Loop: return Icons.testModeLoopRed
        case TolCommonUi.Enums.ETestMode.LoopAndTone: return Icons.testModeLoopAndToneRed
        case TolCommonUi.Enums.ETestMode.LoopAndTone2: return Icons.testModeLoopAndTone2Red
        case TolCommonUi.Enums.ETestMode.LoopBack: return Icons.testModeLoopBackRed
        default: return ""
        }
    }
    // qmllint enable type
}
