import QtQuick
import voder.gui

// A key panel using its headset.
StatusImage {
    required property bool useHeadset
    source: useHeadset ? (isWhite ? Icons.headsetWhite : Icons.headsetBlack) : ""
}
