import QtQuick
import QtQuick.Controls

// A button as wide as its content, or at least 80 with defaultWidth.
Button {
    id: fitButton
    property bool defaultWidth: false
    background.implicitWidth: defaultWidth ? 80 : fitButton.contentItem.implicitWidth
}
