import QtQuick
import voder.gui

// A row's audio activity as one icon, chosen by the level value the model computes. Values
// without an icon show nothing and keep the place the host gives the image.
Image {
    id: indicator
    property var vuType: 6 // ListeningTalkingIdle
    property string imageSizePathPart: "32"
    readonly property string theme: Style.light ? "" : "_dark"

    // Two-way icons put the size after the name, the others before it.
    readonly property var _twoWay: ({ 1: "DialogueOutSignal", 2: "DialogueInSignal", 5: "ListeningTalking",
                                      6: "ListeningTalkingIdle" })
    readonly property var _sized: ({
        10: "MonoInIdle", 12: "MonoInSignal", 13: "MonoOutIdle", 15: "MonoOutSignal",
        16: "StereoInLeftIdleRightIdle", 17: "StereoInLeftIdleRightSignal", 18: "StereoInLeftSignalRightIdle",
        19: "StereoInLeftSignalRightSignal", 20: "StereoOutLeftIdleRightIdle", 21: "StereoOutLeftIdleRightSignal",
        22: "StereoOutLeftSignalRightIdle", 23: "StereoOutLeftSignalRightSignal", 24: "StereoIOInIdleOutSignal",
        25: "StereoIOInIdleOutIdle", 26: "StereoIOInSignalOutIdle", 27: "StereoIOInSignalOutSignal"
    })
    readonly property string _folder: "qrc:/qt/qml/voder/gui/qml/resources/images/vu_indicators/"

    fillMode: Image.PreserveAspectFit
    source: {
        if (typeof vuType !== "number" || !Number.isInteger(vuType))
            return ""
        if (_twoWay[vuType] !== undefined)
            return _folder + _twoWay[vuType] + imageSizePathPart + theme
        if (_sized[vuType] !== undefined)
            return _folder + imageSizePathPart + _sized[vuType] + theme
        return ""
    }
}
