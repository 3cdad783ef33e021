import QtQuick
import voder.gui

// A key panel managed remotely.
StatusImage {
    required property bool remoteControlled
    source: remoteControlled ? (isWhite ? Icons.remoteControlledWhite : Icons.remoteControlledBlack) : ""
}
