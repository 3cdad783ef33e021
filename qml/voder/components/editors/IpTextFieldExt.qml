import QtQuick
import voder.gui

// The address field, 199 wide.
IpTextField {
    implicitWidth: 199
}
