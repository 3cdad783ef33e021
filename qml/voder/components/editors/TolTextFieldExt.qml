import QtQuick
import voder.gui

// The byte-limited field, selectable with the mouse, 99 wide.
TolTextField {
    selectByMouse: true
    implicitWidth: 99
}
