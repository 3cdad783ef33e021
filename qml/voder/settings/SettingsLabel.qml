import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// The label of one setting or section. A page hides a setting through `externalVisible` and
// binds the setting's control to the label's visibility; forms mark bad input with "invalid".
Label {
    id: settingsLabel
    property bool externalVisible: true

    visible: externalVisible
    Layout.preferredWidth: 200
    font.pixelSize: Style.pageLabelPixelSize
    wrapMode: Text.WordWrap
    color: Style.palette.windowText
    states: State {
        name: "invalid"
        PropertyChanges { settingsLabel.color: Style.redText }
    }
}
