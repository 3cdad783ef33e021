import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// A key panel managed remotely.
StatusImage {
    required property bool remoteControlled
    source: remoteControlled ? (isWhite ? Icons.remoteControlledWhite : Icons.remoteControlledBlack) : ""
}
