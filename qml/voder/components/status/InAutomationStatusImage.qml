import QtQuick
import voder.gui

// A row used by an automation state machine.
StatusImage {
    required property bool inAutomation
    source: inAutomation ? (isWhite ? Icons.automationWhite : Icons.automationBlack) : ""
}
