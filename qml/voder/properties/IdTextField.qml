import QtQuick
import voder.gui

// The id field of the creation forms: only the characters of the id pattern can be typed.
// "." and ".." are refused as well: as a request path segment they would name another path.
TolTextField {
    id: idField
    // Set by the form: the id belongs to an existing object.
    property bool taken: false
    readonly property bool dotsOnly: text === "." || text === ".."
    readonly property bool valid: !taken && !dotsOnly
    readonly property string dotsOnlyText: qsTr("An ID cannot be \".\" or \"..\"")
    readonly property var idPattern: typeof _icom_data_manager !== "undefined" && _icom_data_manager
                                     && typeof _icom_data_manager.regexIdPattern === "function"
                                     ? _icom_data_manager.regexIdPattern() : /^[A-Za-z0-9_\-#\.]+$/

    selectByMouse: true
    validator: RegularExpressionValidator { regularExpression: idField.idPattern }
}
