import QtQuick
import voder.gui

// The port field, 99 wide.
PortTextField {
    implicitWidth: 99
}
