import QtQuick
import QtQuick.Layouts
import voder.gui

// A check state of an aggregate: partially checked while the members differ. It leaves the
// grid's columns equally wide and sits at the start of its cell.
ObjectTristateCheckBox {
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.maximumWidth: implicitWidth
    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
}
