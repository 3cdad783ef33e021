import QtQuick
import voder.gui

// A round lamp for a metric's check: green, yellow or red for a passed, doubtful or failed
// check; empty without a result and only outlined for a value it does not know.
Rectangle {
    id: bulb
    property int state: Enums.MetricsValidationType.None

    width: 16
    height: 16
    radius: 8
    border.width: bulb.state === Enums.MetricsValidationType.None ? 0 : 1
    border.color: Style.palette.midlight
    color: {
        switch (bulb.state) {
        case Enums.MetricsValidationType.Ok: return Style.colorGroup.lampGreen
        case Enums.MetricsValidationType.Warning: return Style.colorGroup.lampYellow
        case Enums.MetricsValidationType.Error: return Style.colorGroup.lampRed
        default: return "transparent"
        }
    }
}
