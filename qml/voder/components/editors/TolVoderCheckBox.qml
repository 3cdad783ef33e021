import QtQuick
import QtQuick.Controls

// A check box without padding and spacing.
CheckBox {
    padding: 0
    spacing: 0
}
