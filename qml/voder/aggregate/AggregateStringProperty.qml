import QtQuick

// A value edited as text; the objects' setters convert the text back.
AggregateVarProperty {
    differentValue: ""
    convFromObject: value => String(value)
}
