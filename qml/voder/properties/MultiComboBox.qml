import QtQuick
import QtQuick.Layouts
import voder.gui

// A plain value of an aggregate: no entry while the members differ.
ObjectComboBox {
    Layout.fillWidth: true
    Layout.preferredWidth: 1
}
