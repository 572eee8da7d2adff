/*
 * Builds the run-time error for an engine number, choosing a message and putting the subject, such
 * as a table or file name, in its %1 place.
 */
#include "platform/database/DatabaseErrors.h"

namespace dberr {

RuntimeError error(int number, const QString &subject)
{
    QString text;
    switch (number) {
    case OperationNeedsIndex: text = QStringLiteral("Operation invalid without a current index."); break;
    case NoCurrentRecord: text = QStringLiteral("No current record."); break;
    case FileNotFound: text = QStringLiteral("Could not find file '%1'."); break;
    case DiskError: text = QStringLiteral("Disk or network error reading '%1'."); break;
    case InvalidPath: text = QStringLiteral("'%1' is not a valid path."); break;
    case FileInUse: text = QStringLiteral("The file '%1' is already in use."); break;
    case TableNotFound: text = QStringLiteral("The table '%1' does not exist in the database."); break;
    case SyntaxError: text = QStringLiteral("Syntax error in query expression '%1'."); break;
    case InvalidOperation: text = QStringLiteral("Operation is not supported for this type of object."); break;
    case FieldNotFound: text = QStringLiteral("Item '%1' not found in this collection."); break;
    case ObjectClosed: text = QStringLiteral("Object invalid or no longer set."); break;
    case TypeMismatch: text = QStringLiteral("Data type mismatch in criteria expression."); break;
    case UnrecognizedFormat: text = QStringLiteral("Unrecognized database format '%1'."); break;
    case IndexNotFound: text = QStringLiteral("'%1' is not an index in this table."); break;
    // Numbers without a case, Reserved among them, get this text, while the error keeps the number
    // it was given.
    default: text = QStringLiteral("Reserved error: %1"); break;
    }
    // Texts without a place marker drop the subject, since calling arg on them would only raise a
    // Qt warning. TableNotFound with the subject "Foo" reads "The table 'Foo' does not exist in
    // the database."
    return RuntimeError(number, text.contains(u"%1") ? text.arg(subject) : text);
}

} // namespace dberr
