import QtQuick
import voder.gui

// A round lamp, green while active, red otherwise.
Rectangle {
    property int size: Style.lampWidth
    required property bool active
    width: size
    height: size
    radius: size / 2
    color: active ? Style.lampGreen : Style.lampRed
}
