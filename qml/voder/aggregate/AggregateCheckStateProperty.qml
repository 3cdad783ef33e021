import QtQuick

// A boolean shown in a tristate check box; a partial check writes nothing.
AggregateVarProperty {
    differentValue: Qt.PartiallyChecked
    convFromObject: value => value === true ? Qt.Checked : Qt.Unchecked
    convToObject: value => value === Qt.Checked ? true : (value === Qt.Unchecked ? false : undefined)
}
