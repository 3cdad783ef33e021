import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui
import voder.gui as Common
import tolvane_common.gui as TolCommonUi
import "../../fakes"

// Every control of the kit on one page: each editor enabled, disabled and in error, each
// message dialog, highlighted and plain tab bars, group boxes and the buttons. The theme test
// repaints it and `make screenshots` shoots it (kit-editors-<theme>.png).
Pane {
    id: gallery
    objectName: "kitGallery"
    width: 1600
    height: 900
    padding: 0
    // What the main window's theme switch does for the whole window: the palette in force.
    palette: Style.palette
    background: Rectangle { color: Style.pageBackgroundColor }
    property int completions: 0
    readonly property alias dialogsShown: dialogs.shown
    Component.onCompleted: ++completions

    FakeAppWindow { id: appWindow }

    FakeEditableObject {
        id: item
        title: "Studio <b>A</b> desk"
        count: 42
        ratio: "12.5"
        address: "10.0.0.21"
        port: "5060"
        flag: true
        option: 1
        checkState: 1
        choice: 2
        low: -12
        high: 6
        notes: "Abonent 12 is listening to <i>Studio</i>.\nLast change by admin."
        connection: TolCommonUi.Enums.DeviceConnectionState.Connected // qmllint disable type
    }
    FakeEditableObject { id: gone; valid: false }
    FakeEditableObject {
        id: faulty
        title: "name taken"
        count: 7
        ratio: "abc"
        address: "10.0. .1"
        notes: "The server refused the change: the name is in use."
        connection: TolCommonUi.Enums.DeviceConnectionState.Disconnected // qmllint disable type
    }
    FakeDevice { id: panel; deviceId: "<b>KP-432</b> 17" }

    readonly property var choices: [
        { number: 1, string: "Listen" }, { number: 2, string: "Talk and listen" }, { number: 3, string: "<i>Talk</i>" }
    ]

    component Caption: Label {
        textFormat: Text.PlainText
        font.bold: true
        font.pixelSize: Style.pageTitlePixelSize
        color: Style.palette.windowText
    }
    component RowTitle: Label {
        textFormat: Text.PlainText
        Layout.preferredWidth: 150
        color: Style.palette.windowText
        elide: Text.ElideRight
    }
    component Cell: Item {
        default property alias content: holder.data
        Layout.preferredWidth: 165
        Layout.preferredHeight: 30
        Item {
            id: holder
            anchors.fill: parent
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 16

        // Editors: enabled, without a usable object, in error.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 4
            Caption { text: "Editors" }
            GridLayout {
                columns: 4
                columnSpacing: 10
                rowSpacing: 4
                RowTitle { text: "" }
                RowTitle { text: "enabled" }
                RowTitle { text: "no object" }
                RowTitle { text: "in error" }

                RowTitle { text: "Text field" }
                Cell { Common.ObjectTextField { anchors.fill: parent; object: item; propertyName: "title" } }
                Cell { Common.ObjectTextField { anchors.fill: parent; object: gone; propertyName: "title"; placeholderText: "Title" } }
                Cell { Common.ObjectTextField { anchors.fill: parent; object: faulty; propertyName: "title"; errorState: true } }

                RowTitle { text: "Integer 1-999999" }
                Cell { Common.ObjectIntTextField { anchors.fill: parent; object: item; propertyName: "count" } }
                Cell { Common.ObjectIntTextField { anchors.fill: parent; object: gone; propertyName: "count" } }
                Cell { Common.ObjectIntTextField { anchors.fill: parent; object: faulty; propertyName: "count"; errorState: true } }

                RowTitle { text: "Decimal" }
                Cell { Common.ObjectDoubleTextField { anchors.fill: parent; object: item; propertyName: "ratio" } }
                Cell { Common.ObjectDoubleTextField { anchors.fill: parent; object: gone; propertyName: "ratio" } }
                Cell { Common.ObjectDoubleTextField { anchors.fill: parent; object: faulty; propertyName: "ratio"; errorState: true } }

                RowTitle { text: "IPv4 address" }
                Cell { Common.ObjectIpTextField { anchors.fill: parent; object: item; propertyName: "address" } }
                Cell { Common.ObjectIpTextField { anchors.fill: parent; object: gone; propertyName: "address" } }
                Cell { Common.ObjectIpTextField { anchors.fill: parent; object: faulty; propertyName: "address" } }

                RowTitle { text: "Address, state" }
                Cell {
                    Common.ObjectIpTextFieldWithConnectionIndicator {
                        anchors.fill: parent; object: item; propertyName: "address"
                        objConnectionState: TolCommonUi.Enums.DeviceConnectionState.Connected // qmllint disable type
                    }
                }
                Cell { Common.ObjectIpTextFieldWithConnectionIndicator { anchors.fill: parent; object: gone; propertyName: "address" } }
                Cell {
                    Common.ObjectIpTextFieldWithConnectionIndicator {
                        anchors.fill: parent; object: faulty; propertyName: "address"
                        objConnectionState: TolCommonUi.Enums.DeviceConnectionState.Disconnected // qmllint disable type
                    }
                }

                RowTitle { text: "Port" }
                Cell { Common.ObjectPortField { anchors.fill: parent; object: item; propertyName: "port" } }
                Cell { Common.ObjectPortField { anchors.fill: parent; object: gone; propertyName: "port" } }
                Cell { Common.ObjectPortField { anchors.fill: parent; object: faulty; propertyName: "port"; errorState: true } }

                RowTitle { text: "Read-only" }
                Cell { Common.ReadOnlyTextField { anchors.fill: parent; text: "Studio <b>A</b>"; state: "active" } }
                Cell { Common.ReadOnlyTextField { anchors.fill: parent; text: "not set" } }
                Cell { Common.ReadOnlyTextField { anchors.fill: parent; text: "offline"; state: "inactive" } }

                RowTitle { text: "Check boxes" }
                Cell {
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Common.ObjectCheckBox { object: item; propertyName: "flag"; text: "On" }
                        Common.ObjectOptionalCheckBox { object: item; propertyName: "option"; text: "Option" }
                        Common.ObjectTristateCheckBox { object: item; propertyName: "checkState"; text: "Mixed" }
                    }
                }
                Cell {
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        Common.ObjectCheckBox { object: gone; propertyName: "flag"; text: "On" }
                        Common.ObjectTristateCheckBox { object: gone; propertyName: "checkState"; text: "Mixed" }
                    }
                }
                Cell {
                    Common.ObjectConnectionIndicatorWithLabel { anchors.verticalCenter: parent.verticalCenter; object: faulty; propertyName: "connection" }
                }

                RowTitle { text: "Combo box" }
                Cell { Common.ObjectComboBox { anchors.fill: parent; object: item; propertyName: "choice"; model: gallery.choices } }
                Cell { Common.ObjectComboBox { anchors.fill: parent; object: gone; propertyName: "choice"; model: gallery.choices } }
                Cell { Common.ObjectComboBox { anchors.fill: parent; object: faulty; propertyName: "choice"; model: gallery.choices } }

                RowTitle { text: "Spin box" }
                Cell { Common.ObjectSpinBox { anchors.fill: parent; object: item; propertyName: "count" } }
                Cell { Common.ObjectSpinBox { anchors.fill: parent; object: gone; propertyName: "count" } }
                Cell {
                    Common.ObjectConnectionIndicatorWithLabel { anchors.verticalCenter: parent.verticalCenter; object: item; propertyName: "connection" }
                }

                RowTitle { text: "Gain range, dB" }
                Cell { Common.ObjectRangeSlider { anchors.fill: parent; object: item; firstPropertyName: "low"; secondPropertyName: "high"; from: -20; to: 20 } }
                Cell { Common.ObjectRangeSlider { anchors.fill: parent; object: null; firstPropertyName: "low"; secondPropertyName: "high"; from: -20; to: 20; enabled: false } }
                Cell { Common.DoubleLabel { anchors.verticalCenter: parent.verticalCenter; inputValue: "1234.5"; color: Style.palette.windowText } }

                RowTitle { text: "Text area" }
                Cell {
                    Layout.preferredHeight: 64
                    Common.ObjectTextArea { anchors.fill: parent; object: item; propertyName: "notes"; border.color: Style.pageBorderColor }
                }
                Cell {
                    Layout.preferredHeight: 64
                    Common.ObjectTextArea { anchors.fill: parent; object: gone; propertyName: "notes"; border.color: Style.pageBorderColor }
                }
                Cell {
                    Layout.preferredHeight: 64
                    Common.ObjectTextArea { anchors.fill: parent; object: faulty; propertyName: "notes"; checkError: true; readOnly: true }
                }

                RowTitle { text: "Gain spin boxes" }
                Cell {
                    Layout.preferredHeight: 56
                    Row {
                        spacing: 8
                        Common.VerticalSpinBox { width: 60; height: 56; value: 7 }
                        Common.VerticalDecimalSpinBox { width: 70; height: 56; value: -125 }
                    }
                }
                Cell {
                    Layout.preferredHeight: 56
                    Common.VerticalDecimalSpinBox { width: 70; height: 56; value: 0; enabled: false }
                }
                Cell {
                    Layout.preferredHeight: 56
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Common.ActivityIndicator { active: true }
                        Common.ActivityIndicator { active: false }
                        Common.ActivityIndicator { active: true; size: 24 }
                    }
                }
            }

            Caption { text: "Tabs"; Layout.topMargin: 8 }
            RowLayout {
                spacing: 16
                ColumnLayout {
                    spacing: 0
                    HighlightedTabBar {
                        id: highlightedBar
                        z: 1
                        HighlightedTabButton { text: "Devices"; width: implicitWidth }
                        HighlightedTabButton { text: "Connections"; width: implicitWidth }
                        HighlightedTabButton { text: "Groups"; width: implicitWidth }
                    }
                    HighlightedFrame {
                        Layout.preferredWidth: highlightedBar.width
                        Layout.preferredHeight: 36
                        Label { text: "highlighted"; textFormat: Text.PlainText }
                    }
                }
                ColumnLayout {
                    spacing: 0
                    HighlightedTabBar {
                        id: plainBar
                        z: 1
                        highlighted: false
                        currentIndex: 1
                        HighlightedTabButton { text: "Left"; width: implicitWidth }
                        HighlightedTabButton { text: "Right"; width: implicitWidth }
                    }
                    HighlightedFrame {
                        highlighted: false
                        Layout.preferredWidth: plainBar.width
                        Layout.preferredHeight: 36
                        Label { text: "plain"; textFormat: Text.PlainText }
                    }
                }
                TabBar {
                    TolCommonUi.TolCommonTabButton { text: "General"; width: implicitWidth }
                    TolCommonUi.TolCommonTabButton { text: "Audio"; width: implicitWidth }
                    TolCommonUi.TolCommonTabButton { text: "Network"; width: implicitWidth }
                }
            }
        }

        // Group boxes and buttons.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 300
            Layout.maximumWidth: 300
            spacing: 8
            Caption { text: "Group boxes" }
            Common.VoderGroupBox {
                Layout.fillWidth: true
                title: "Network (open)"
                expanded: true
                ColumnLayout {
                    width: parent.width
                    TolCommonUi.TolCommonInternalFrame {
                        Layout.fillWidth: true
                        borderType: 2
                        Common.GridLabel { text: "A frame with two lines" }
                    }
                    Common.GridLabel { text: "Content under the frame"; Layout.leftMargin: 8 }
                }
            }
            Common.VoderGroupBox { Layout.fillWidth: true; title: "Audio (folded)"; Label { text: "hidden" } }
            Common.VoderGroupBox { Layout.fillWidth: true; title: "Top line"; borderType: 2; alwaysExpanded: true; Common.GridLabel { text: "Always open, a line on top"; width: parent.width } }

            Caption { text: "Buttons"; Layout.topMargin: 8 }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Common.TolButton { text: "Apply" }
                Common.TolButton { text: "Reset"; enabled: false }
                Common.FitContentButton { text: "OK"; defaultWidth: true }
                Common.FitContentButton { text: "Fit" }
                Common.CheckableButton { text: "Checked"; checked: true }
                Common.CheckableButton { text: "Unchecked" }
                Common.IconButton { icon.source: Icons.add; toolTipText: "Add" }
                Common.IconButton { icon.source: Icons.deleteIcon; toolTipText: "Delete" }
                Common.IconButton { icon.source: Icons.settingsButton; toolTipText: "Settings" }
                Common.LogoutButton {}
                Common.FullscreenButton {}
                Common.ToolBarButton { icon.source: Icons.connConnect; toolTipText: "Connect" }
                Common.ToolBarButton { icon.source: Icons.connDisconnect; enabled: false }
                Common.DeviceEnableDisableButton { device: panel }
                Common.MatrixLogoutButton {}
            }
            Common.ExpandItem { text: "Details"; expanded: true }
            Common.SearchRow { Layout.fillWidth: true; alwaysExpanded: true }
        }

        // The message dialogs, each in its own slot. Popups take the window's palette, which
        // the main window sets from the theme; here each is given it.
        Item {
            id: dialogs
            Layout.fillWidth: true
            Layout.fillHeight: true
            property bool shown: false
            function showAll() {
                for (const dialog of [warning, confirm, info, disable, disableMany, unsaved, resetModes, loading])
                    dialog.open()
                shown = true
            }
            Component.onCompleted: showAll()

            Caption { id: dialogsCaption; text: "Dialogs" }
            GridLayout {
                anchors.top: dialogsCaption.bottom
                anchors.topMargin: 4
                anchors.left: parent.left
                anchors.right: parent.right
                columns: 2
                columnSpacing: 8
                rowSpacing: 8
                DialogSlot { id: slot0 }
                DialogSlot { id: slot1 }
                DialogSlot { id: slot2 }
                DialogSlot { id: slot3 }
                DialogSlot { id: slot4 }
                DialogSlot { id: slot5 }
                DialogSlot { id: slot6 }
                DialogSlot { id: slot7 }
            }
            component DialogSlot: Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 196
            }
            Common.WarningDialog {
                id: warning
                objectName: "warningDialog"
                parent: slot0; anchors.centerIn: parent; width: parent ? parent.width - 8 : 0; height: 188
                modal: false; dim: false; closePolicy: Popup.NoAutoClose; palette: Style.palette
                title: "Warning"; message: "Abonent 17 <b>KP-432</b> is used by two automation state machines."
                standardButtons: Dialog.Ok | Dialog.Cancel
            }
            Common.ConfirmDialog {
                id: confirm
                parent: slot1; anchors.centerIn: parent; width: parent ? parent.width - 8 : 0; height: 188
                modal: false; dim: false; closePolicy: Popup.NoAutoClose; palette: Style.palette
                title: "Restart device"; message: "Restart the device <b>KP-432</b> 17 now?"
                standardButtons: Dialog.Ok | Dialog.Cancel
            }
            Common.InfoDialog {
                id: info
                parent: slot2; anchors.centerIn: parent; width: parent ? parent.width - 8 : 0; height: 188
                modal: false; dim: false; closePolicy: Popup.NoAutoClose; palette: Style.palette
                message: "The export has been written."
            }
            Common.ConfirmDeviceDisableDialog {
                id: disable
                parent: slot3; anchors.centerIn: parent; width: parent ? parent.width - 8 : 0; height: 188
                modal: false; dim: false; closePolicy: Popup.NoAutoClose; palette: Style.palette
                device: panel
            }
            Common.ConfirmMultipleDeviceDisableDialog {
                id: disableMany
                parent: slot4; anchors.centerIn: parent; width: parent ? parent.width - 8 : 0; height: 188
                modal: false; dim: false; closePolicy: Popup.NoAutoClose; palette: Style.palette
                selectedDevices: [panel, panel]
            }
            Common.ApplyUnsavedDialog {
                id: unsaved
                objectName: "unsavedDialog"
                parent: slot5; anchors.centerIn: parent; width: parent ? parent.width - 8 : 0; height: 188
                modal: false; dim: false; closePolicy: Popup.NoAutoClose; palette: Style.palette
            }
            Common.ResetTestModesDialog {
                id: resetModes
                parent: slot6; anchors.centerIn: parent; width: parent ? parent.width - 8 : 0; height: 188
                modal: false; dim: false; closePolicy: Popup.NoAutoClose; palette: Style.palette
            }
            Common.LoadingDialog {
                id: loading
                objectName: "loadingDialog"
                parent: slot7; anchors.centerIn: parent
                modal: false; dim: false; closePolicy: Popup.NoAutoClose; palette: Style.palette
            }
        }
    }
}
