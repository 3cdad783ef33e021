import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// A label for a cell of a grid form: fills the cell, at least a control high, wraps; a word
// longer than a narrow cell is broken rather than run under the cell beside it.
Label {
    Layout.fillWidth: true
    Layout.minimumHeight: Style.defaultControlHeight
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    textFormat: Text.PlainText
}
