import QtQuick

// A floating-point value edited as text, compared with a small tolerance.
AggregateVarProperty {
    differentValue: ""
    comparisonOfEquality: (first, second) => {
        if (first === undefined || second === undefined || first === null || second === null)
            return first === second
        if (first === "" || second === "")
            return first === second
        const a = Number(first)
        const b = Number(second)
        return !isNaN(a) && !isNaN(b) && Math.abs(a - b) < 0.0000001
    }
}
