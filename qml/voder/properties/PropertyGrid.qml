import QtQuick
import QtQuick.Layouts

// A grid of label and control, both columns equally wide: the empty first row holds the widths,
// whatever the controls of the rows below ask for.
GridLayout {
    columns: 2
    columnSpacing: 6
    rowSpacing: 5
    Item { Layout.fillWidth: true; Layout.preferredWidth: 1; implicitHeight: 0 }
    Item { Layout.fillWidth: true; Layout.preferredWidth: 1; implicitHeight: 0 }
}
