import QtQuick
import voder.gui

// A row's audio activity as one icon, chosen by the level value the model computes. Values
// without an icon show nothing and keep the place the host gives the image.
Image {
    id: indicator
    property var vuType: 6 // ListeningTalkingIdle
    property string imageSizePathPart: "32"
    readonly property string theme: Style.light ? "" : "_dark"
    // Set by a selected row: its highlight is as blue as the idle icons, which then sit on a
    // small pad of the table's base colour to stay visible.
    property bool onHighlight: false

    // Two-way icons put the size after the name, the others before it. Switches, not maps held
    // in properties: every table cell would make its own copy of the maps.
    function _twoWayName(type) {
        switch (type) {
        case 1: return "DialogueOutSignal"
        case 2: return "DialogueInSignal"
        case 5: return "ListeningTalking"
        case 6: return "ListeningTalkingIdle"
        default: return ""
        }
    }
    function _sizedName(type) {
        switch (type) {
        case 10: return "MonoInIdle"
        case 12: return "MonoInSignal"
        case 13: return "MonoOutIdle"
        case 15: return "MonoOutSignal"
        case 16: return "StereoInLeftIdleRightIdle"
        case 17: return "StereoInLeftIdleRightSignal"
        case 18: return "StereoInLeftSignalRightIdle"
        case 19: return "StereoInLeftSignalRightSignal"
        case 20: return "StereoOutLeftIdleRightIdle"
        case 21: return "StereoOutLeftIdleRightSignal"
        case 22: return "StereoOutLeftSignalRightIdle"
        case 23: return "StereoOutLeftSignalRightSignal"
        case 24: return "StereoIOInIdleOutSignal"
        case 25: return "StereoIOInIdleOutIdle"
        case 26: return "StereoIOInSignalOutIdle"
        case 27: return "StereoIOInSignalOutSignal"
        default: return ""
        }
    }
    readonly property string _folder: "qrc:/qt/qml/voder/gui/qml/resources/images/vu_indicators/"

    fillMode: Image.PreserveAspectFit
    source: {
        if (typeof vuType !== "number" || !Number.isInteger(vuType))
            return ""
        const twoWay = _twoWayName(vuType)
        if (twoWay !== "")
            return _folder + twoWay + imageSizePathPart + theme
        const sized = _sizedName(vuType)
        return sized === "" ? "" : _folder + imageSizePathPart + sized + theme
    }

    Rectangle {
        objectName: "vuHighlightPad"
        z: -1
        visible: indicator.onHighlight && indicator.status === Image.Ready
        anchors.centerIn: parent
        width: indicator.paintedWidth + 4
        height: indicator.paintedHeight + 2
        radius: 3
        color: Style.palette.base
    }
}
