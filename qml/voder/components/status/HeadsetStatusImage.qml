import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// A key panel using its headset.
StatusImage {
    required property bool useHeadset
    source: useHeadset ? (isWhite ? Icons.headsetWhite : Icons.headsetBlack) : ""
}
