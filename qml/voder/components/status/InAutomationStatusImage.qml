import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// A row used by an automation state machine.
StatusImage {
    required property bool inAutomation
    source: inAutomation ? (isWhite ? Icons.automationWhite : Icons.automationBlack) : ""
}
