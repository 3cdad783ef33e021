import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// A month calendar over the picked date: month steps, a year field, the month grid in the
// interface's locale and an optional time bar. The picked day's text always ends in midnight,
// which the log screens rely on.
Item {
    id: picker
    property bool showNavigation: false
    property bool showSelectTimeBar: false
    property date pickedDate: new Date()
    readonly property string pickedDateStr: pickedDate.toLocaleString(Qt.locale("en_US"), "yyyy-MM-dd 00:00:00")
    readonly property var _gridLocale: typeof _qml_bridge !== "undefined" && _qml_bridge ? Qt.locale(_qml_bridge.locale)
                                                                                        : Qt.locale()

    function monthToStr(month) {
        switch (month) {
        case 0: return qsTr("January")
        case 1: return qsTr("February")
        case 2: return qsTr("March")
        case 3: return qsTr("April")
        case 4: return qsTr("May")
        case 5: return qsTr("June")
        case 6: return qsTr("July")
        case 7: return qsTr("August")
        case 8: return qsTr("September")
        case 9: return qsTr("October")
        case 10: return qsTr("November")
        case 11: return qsTr("December")
        }
        return ""
    }
    // A day the target month lacks (the 29th to the 31st) becomes that month's last day, so a step
    // never skips a month.
    function _moveTo(year, month, day) {
        const normal = new Date(year, month, 1)
        const last = new Date(normal.getFullYear(), normal.getMonth() + 1, 0).getDate()
        const d = pickedDate
        const moved = new Date(normal.getFullYear(), normal.getMonth(), Math.min(day, last),
                               d.getHours(), d.getMinutes(), d.getSeconds())
        pickedDate = moved
    }
    function prevMonth() { _moveTo(pickedDate.getFullYear(), pickedDate.getMonth() - 1, pickedDate.getDate()) }
    function nextMonth() { _moveTo(pickedDate.getFullYear(), pickedDate.getMonth() + 1, pickedDate.getDate()) }
    function setYear(year) {
        _moveTo(Math.min(2200, Math.max(2000, year)), pickedDate.getMonth(), pickedDate.getDate())
    }
    function _setTime(hours, minutes, seconds) {
        const d = pickedDate
        pickedDate = new Date(d.getFullYear(), d.getMonth(), d.getDate(), hours, minutes, seconds)
    }

    width: 210
    height: showSelectTimeBar ? 240 : 210

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Button {
                objectName: "prevMonthButton"
                text: "<"
                Layout.preferredWidth: 40
                onClicked: picker.prevMonth()
            }
            Label {
                objectName: "monthLabel"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: picker.monthToStr(picker.pickedDate.getMonth())
            }
            TextField {
                id: yearField
                objectName: "yearField"
                Layout.preferredWidth: 50
                text: String(picker.pickedDate.getFullYear())
                validator: IntValidator { bottom: 0; top: 9999 }
                onEditingFinished: {
                    picker.setYear(parseInt(text, 10))
                    text = Qt.binding(() => String(picker.pickedDate.getFullYear()))
                }
            }
            Button {
                objectName: "nextMonthButton"
                text: ">"
                Layout.preferredWidth: 40
                onClicked: picker.nextMonth()
            }
        }

        DayOfWeekRow {
            visible: picker.showNavigation
            locale: grid.locale // qmllint disable type
            Layout.fillWidth: true
            Layout.leftMargin: weekNumbers.visible ? weekNumbers.width : 0
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            WeekNumberColumn {
                id: weekNumbers
                visible: picker.showNavigation
                month: grid.month
                year: grid.year
                locale: grid.locale // qmllint disable type
                Layout.fillHeight: true
            }
            MonthGrid {
                id: grid
                objectName: "monthGrid"
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0
                month: picker.pickedDate.getMonth()
                year: picker.pickedDate.getFullYear()
                locale: picker._gridLocale // qmllint disable type
                delegate: Item {
                    id: dayCell
                    required property var model
                    readonly property bool picked: model.day === picker.pickedDate.getDate()
                                                   && model.month === picker.pickedDate.getMonth()
                                                   && model.year === picker.pickedDate.getFullYear()
                    objectName: "day_" + model.year + "_" + (model.month + 1) + "_" + model.day
                    implicitWidth: 24
                    implicitHeight: 24
                    Rectangle {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        radius: 12
                        color: dayCell.picked ? Style.palette.highlight : "transparent"
                        Text {
                            anchors.centerIn: parent
                            text: Number(dayCell.model.day).toLocaleString(grid.locale, "f", 0)
                            color: dayCell.picked ? Style.palette.light
                                                  : (dayCell.model.month === grid.month ? Style.palette.text
                                                                                        : Style.palette.dark)
                        }
                    }
                    TapHandler {
                        onTapped: picker._moveTo(dayCell.model.year, dayCell.model.month, dayCell.model.day)
                    }
                }
            }
        }

        RowLayout {
            visible: picker.showSelectTimeBar
            Layout.preferredHeight: 24
            Layout.topMargin: 6 // apart from the last week, whose days end at the grid's edge
            Layout.fillWidth: true
            Label { text: qsTr("Time") }
            TimeSpinBox {
                objectName: "hourBox"
                to: 23
                value: picker.pickedDate.getHours()
                onValueModified: picker._setTime(value, picker.pickedDate.getMinutes(), picker.pickedDate.getSeconds())
            }
            Label { text: ":" }
            TimeSpinBox {
                objectName: "minuteBox"
                to: 59
                value: picker.pickedDate.getMinutes()
                onValueModified: picker._setTime(picker.pickedDate.getHours(), value, picker.pickedDate.getSeconds())
            }
            Label { text: ":" }
            TimeSpinBox {
                objectName: "secondBox"
                to: 59
                value: picker.pickedDate.getSeconds()
                onValueModified: picker._setTime(picker.pickedDate.getHours(), picker.pickedDate.getMinutes(), value)
            }
        }
    }

    component TimeSpinBox: SpinBox {
        id: timeBox
        from: 0
        Layout.preferredWidth: 50
        leftPadding: 2
        rightPadding: (up.indicator ? up.indicator.width : 0) + 2
        textFromValue: (value, locale) => Number(value).toLocaleString(locale, "f", 0).padStart(2, Number(0).toLocaleString(locale, "f", 0))
        contentItem: TextInput {
            text: timeBox.displayText
            horizontalAlignment: Qt.AlignHCenter
            verticalAlignment: Qt.AlignVCenter
            readOnly: !timeBox.editable
            clip: true
            color: Style.palette.text
        }
    }
}
