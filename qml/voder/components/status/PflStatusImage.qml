import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// The PFL state of a row. Values without an icon leave the place empty.
StatusImage {
    id: image
    required property int pflType
    // qmllint disable type
    readonly property string _icon: {
        switch (pflType) {
        case TolCommonUi.Enums.PflType.Listen:
        case TolCommonUi.Enums.PflType.ServerListen:
            return "pflListening"
        case TolCommonUi.Enums.PflType.Dialog:
            return "pflDialogue"
        case TolCommonUi.Enums.PflType.Speak:
        case TolCommonUi.Enums.PflType.ServerSpeak:
            return "pflSpeaking"
        default:
            return ""
        }
    }
    // qmllint enable type
    source: _icon === "" ? "" : Icons[_icon + (isWhite ? "White" : "Black")]
}
