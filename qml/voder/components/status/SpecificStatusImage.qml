import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// The SIP or DECT state of an abonent. Values without an icon leave the place empty.
StatusImage {
    id: image
    required property int specificIcon
    // qmllint disable type
    readonly property string _icon: {
        switch (specificIcon) {
        case TolCommonUi.Enums.SpecificIcon.DectOn:
            return "dectOnline"
        case TolCommonUi.Enums.SpecificIcon.DectOff:
            return "dectRegerror"
        case TolCommonUi.Enums.SpecificIcon.SipDisabled:
            return "sipDisabled"
        case TolCommonUi.Enums.SpecificIcon.SipRegError:
            return "sipRegError"
        case TolCommonUi.Enums.SpecificIcon.SipOnline:
            return "sipOnline"
        case TolCommonUi.Enums.SpecificIcon.SipConnecting:
            return "sipConnecting"
        case TolCommonUi.Enums.SpecificIcon.SipConversation:
            return "sipConversation"
        default:
            return ""
        }
    }
    // qmllint enable type
    source: _icon === "" ? "" : Icons[_icon + (isWhite ? "White" : "Black")]
}
