import QtQuick
import voder.gui

// A row controlled from the console's control area.
StatusImage {
    required property bool controlled
    source: controlled ? (isWhite ? Icons.controlWhite : Icons.controlBlack) : ""
}
