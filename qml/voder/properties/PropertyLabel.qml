import QtQuick
import QtQuick.Layouts
import voder.gui

// The label column of a property grid; label and control columns share the width equally.
GridLabel {
    Layout.preferredWidth: 1
}
