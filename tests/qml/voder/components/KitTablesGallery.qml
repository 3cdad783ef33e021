import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import voder.gui as Common
import "../../fakes"

// The tables' page for the kit-tables shots: a table over a fixed device list with a selected
// row, every status icon, level icons and RTP bulbs, filter boxes found and not found, and the
// column chooser and the abonent search menu open with its sub-menu.
Rectangle {
    id: gallery
    anchors.fill: parent
    color: Common.Style.palette.window
    palette: Common.Style.palette
    property alias table: table
    property alias chooser: chooser
    property alias searchMenu: searchMenu

    FakeAppWindow { id: appWindow; z: -1 }

    Column {
        x: 20
        y: 20
        spacing: 12
        Label { text: "Devices"; color: Common.Style.palette.windowText; font.pixelSize: 16 }
        Row {
            spacing: 12
            Common.FilterComboBox {
                objectName: "foundFilter"
                width: 150
                displayText: "Type: Panel"
                foundSome: true
                allItems: [{ string: "Panel", number: 1 }, { string: "Beltpack", number: 2 }]
                Component.onCompleted: selectedValues = [1]
            }
            Common.FilterComboBox {
                objectName: "notFoundFilter"
                width: 150
                displayText: "Type: Trunk"
                foundSome: false
                allItems: [{ string: "Panel", number: 1 }, { string: "Trunk", number: 3 }]
                Component.onCompleted: selectedValues = [3]
            }
            Common.FilterComboBox {
                width: 150
                displayText: "Location"
                allItems: [{ string: "Studio", number: 1 }]
            }
        }
        Common.BaseTableArea {
            id: table
            width: 1100
            height: 420
            model: _table_proxy
            defaultColumnWidths: ({ 277: 260, 290: 160, 300: 220, 301: 140 })
            // The linter of Qt 6.4 cannot resolve inline components of another file.
            // qmllint disable
            tableView.delegate: DelegateChooser {
                DelegateChoice {
                    column: 2
                    Common.BaseTableArea.BaseDelegate {
                        id: statusCell
                        required property var model
                        readonly property var values: model.display ? model.display : ({})
                        tableView: table.tableView
                        contentItem: Item {
                            Common.StatusRow {
                                anchors.verticalCenter: parent.verticalCenter
                                isWhite: statusCell.isSelected || !Common.Style.light
                                row: statusCell.row
                                column: statusCell.column
                                rowHeight: 20
                                hovered: statusCell.hovered
                                workError: statusCell.values.workError === true
                                workErrorDesc: "Link down"
                                pflType: statusCell.values.pflType ?? 0
                                testMode: statusCell.values.testMode ?? 0
                                controlled: statusCell.values.controlled === true
                                specificIcon: statusCell.values.specificIcon ?? 0
                                remoteControlled: statusCell.values.remoteControlled === true
                                volumeOffState: statusCell.values.volumeOffState ?? 0
                                useHeadset: statusCell.values.useHeadset === true
                                inAutomation: statusCell.values.inAutomation === true
                            }
                        }
                    }
                }
                DelegateChoice {
                    column: 3
                    Common.BaseTableArea.BaseDelegate {
                        id: streamCell
                        required property var model
                        readonly property var values: model.display ? model.display : ({})
                        tableView: table.tableView
                        contentItem: Row {
                            spacing: 12
                            Common.RtpStateRow {
                                anchors.verticalCenter: parent.verticalCenter
                                labelParent: gallery
                                tv_model: streamCell.values.rtp ? streamCell.values.rtp : null
                            }
                            Common.VuIndicator {
                                width: 34
                                height: 22
                                anchors.verticalCenter: parent.verticalCenter
                                vuType: streamCell.values.vu ?? 0
                                onHighlight: streamCell.isSelected
                            }
                        }
                    }
                }
                DelegateChoice {
                    Common.BaseTableArea.TextDelegate { tableView: table.tableView }
                }
            }
            // qmllint enable
        }
    }

    Common.ItemSelectPopup {
        id: chooser
        x: 820
        y: 60
        dim: false
        allItems: [{ name: "Name", role: 277 }, { name: "Device type", role: 290 }, { name: "Status", role: 300 },
                   { name: "Streams", role: 301 }, { name: "Location", role: 302 }]
        alwaysSelectedValues: [277]
        selectedValues: [277, 290, 300, 301]
    }

    Common.AbonentSearchMenu {
        id: searchMenu
        x: 820
        y: 300
        modal: false
        dim: false
        sourceModel: _dev_abo_slot_tree_model
    }
}
