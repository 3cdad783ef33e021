import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A filter's label above its control.
ColumnLayout {
    property alias label: caption.text
    spacing: 2
    Label { id: caption }
}
