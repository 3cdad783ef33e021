import QtQuick
import QtQuick.Layouts
import voder.gui

// A text field of an aggregate, with the placeholder while the members differ.
ObjectTextField {
    property bool different: false
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    placeholderText: different && object ? object.differentPlaceholderText : ""
}
