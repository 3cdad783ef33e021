import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// A label for a cell of a grid form: fills the cell, at least a control high, wraps.
Label {
    Layout.fillWidth: true
    Layout.minimumHeight: Style.defaultControlHeight
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
    textFormat: Text.PlainText
}
