import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// A key panel's switched-off speaker, microphone or both (one combined icon). Values without an icon leave the place empty.
StatusImage {
    id: image
    required property int volumeOffState
    // qmllint disable type
    readonly property string _icon: {
        switch (volumeOffState) {
        case TolCommonUi.Enums.Kp4xxVolumeOffState.Speaker:
            return "speakerOff"
        case TolCommonUi.Enums.Kp4xxVolumeOffState.Mic:
            return "micOff"
        case TolCommonUi.Enums.Kp4xxVolumeOffState.SpeakerMic:
            return "speakerMicOff"
        default:
            return ""
        }
    }
    // qmllint enable type
    source: _icon === "" ? "" : Icons[_icon + (isWhite ? "White" : "Black")]
}
