/*
 * Copies the whole result of SQL into rows at Open and serves it as a table model. Edit and Insert
 * fill buffer, setFieldValue writes only there, and Post copies it back into the row and updates
 * the row's status. Delete moves a row that exists in the database to a separate list.
 * ApplyUpdates turns the statuses into statements, and CommitUpdates or CancelUpdates then settles
 * them. The fields current and state are shared by nearly all methods: they decide which row is
 * meant and whether its values come from buffer or from rows.
 */
#include "CachedQuery.h"

#include "U_Erro.h"

#include <QLocale>
#include <QRegularExpression>

TCachedQuery::TCachedQuery(QObject *parent) : QAbstractTableModel(parent) {}

// Upper-casing the key in these three methods makes "codigo" and "CODIGO" the same parameter; a
// second call replaces the value.
void TCachedQuery::setParam(const QString &name, const QVariant &value) { params.insert(name.toUpper(), value); }
QVariant TCachedQuery::param(const QString &name) const { return params.value(name.toUpper()); }
void TCachedQuery::removeParam(const QString &name) { params.remove(name.toUpper()); }

void TCachedQuery::Open()
{
    // Reopening an open query therefore emits AfterClose before the new rows are read. If the read
    // below throws, the dataset stays closed.
    Close();
    // The connection is kept because runUpdate later writes through this same one, whatever
    // Data_Base returns by then.
    db = Data_Base();
    TQuery q(db);
    q.SQL = SQL;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.Open();
    beginResetModel();
    fields = q.FieldNames();
    kinds.clear();
    // The kinds are taken while q still stands on its first row: for a column without a declared
    // type, TQuery::FieldKind looks at the current value, and past the last row it would answer
    // Texto.
    for (int i = 0; i < fields.size(); ++i)
        kinds << q.FieldKind(i);
    for (; !q.Eof(); q.Next()) {
        Row row;
        for (const QString &field : std::as_const(fields))
            row.values << q.FieldByName(field);
        // original keeps the values as read; Post changes only values, so the OLD_ parameters can
        // still find the row in the database.
        row.original = row.values;
        rows << row;
    }
    state = dsBrowse;
    current = rows.isEmpty() ? -1 : 0;
    endResetModel();
    emit currentRowChanged(current);
    emit AfterOpen();
}

void TCachedQuery::Close()
{
    // Closing a closed query emits nothing. The field list, labels, masks and parameters survive a
    // close, so only the rows and the edit in course are dropped.
    if (state == dsInactive)
        return;
    beginResetModel();
    rows.clear();
    deleted.clear();
    buffer.clear();
    modifiedFields.clear();
    current = -1;
    state = dsInactive;
    endResetModel();
    emit AfterClose();
}

void TCachedQuery::requireActive() const
{
    if (state == dsInactive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

int TCachedQuery::FieldIndex(const QString &name) const
{
    // Returns -1 for an unknown name; requireField is the variant that throws.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TCachedQuery::requireField(const QString &name) const
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

void TCachedQuery::setDisplayLabel(const QString &field, const QString &label)
{
    labels.insert(field.toUpper(), label);
    const int index = FieldIndex(field);
    if (index >= 0)
        emit headerDataChanged(Qt::Horizontal, index, index);
}

void TCachedQuery::setDisplayFormat(const QString &field, const QString &format)
{
    const int point = int(format.indexOf(u'.'));
    // Counts the characters after the point: "##,###,##0.00" has 13 characters with the point at
    // index 10, so 13 - 10 - 1 = 2 decimals. A mask without a point gives 0.
    decimals.insert(field.toUpper(), point < 0 ? 0 : int(format.size()) - point - 1);
    const int index = FieldIndex(field);
    if (index >= 0 && !rows.isEmpty())
        emit dataChanged(this->index(0, index), this->index(int(rows.size()) - 1, index));
}

void TCachedQuery::setRecNo(int row)
{
    requireActive();
    if (row == current)
        return;
    // Post writes to rows[current], so it must run before current moves. If BeforePost throws, the
    // move does not happen and the edit stays open.
    if (state == dsEdit || state == dsInsert)
        Post();
    // A row out of range leaves the position as it was: with 3 rows and current 1, asking for row
    // 7 stays on 1, and the signal is still sent with 1. Without rows the result is -1.
    current = (row >= 0 && row < rows.size()) ? row : (rows.isEmpty() ? -1 : current);
    emit currentRowChanged(current);
}

QVariant TCachedQuery::FieldByName(const QString &name) const
{
    const int index = requireField(name);
    // While editing, the stored row still holds the old values, so the typed ones must come from
    // buffer.
    if (state == dsEdit || state == dsInsert)
        return buffer.value(index);
    if (current < 0)
        return {};
    return rows[current].values.value(index);
}

QVariant TCachedQuery::OldValue(const QString &name) const
{
    const int index = requireField(name);
    if (state == dsInsert || current < 0)
        return {};
    // Post is what copies buffer into the row, so during an edit this is the value before it.
    // After a post it is the posted value, not the one read from the database, which stays in
    // original.
    return rows[current].values.value(index);
}

QVariant TCachedQuery::converte(int field, const QVariant &value) const
{
    // Only texts are converted; a value that already has a type is stored as it is. A blank text
    // becomes null for every kind of field.
    if (value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    switch (FieldKind(field)) {
    case TFieldKind::Numero: {
        bool ok = false;
        // The user's locale is tried first and the C locale only when that fails. Where the comma
        // is the decimal sign and the point groups digits, "12,5" gives 12.5 and "1.234" gives
        // 1234, because the locale's reading wins.
        double number = QLocale().toDouble(text, &ok);
        if (!ok)
            number = QLocale::c().toDouble(text, &ok);
        if (!ok)
            throw EKorva(QStringLiteral("'%1' is not a valid number").arg(text));
        return number;
    }
    case TFieldKind::Data: {
        // The text must match one format entirely. "05/03/2024" matches the last one and gives
        // midnight, which displayText then shows without a time.
        for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
            const QDateTime date = QDateTime::fromString(text, QLatin1String(format));
            if (date.isValid())
                return date;
        }
        throw EKorva(QStringLiteral("'%1' is not a valid date").arg(text));
    }
    default: return value;
    }
}

void TCachedQuery::setFieldValue(const QString &name, const QVariant &value)
{
    const int index = requireField(name);
    if (state != dsEdit && state != dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    // The conversion runs before anything is stored, so a refused text leaves both buffer and
    // modifiedFields untouched.
    buffer[index] = converte(index, value);
    modifiedFields.insert(index);
    if (current >= 0)
        emit dataChanged(this->index(current, index), this->index(current, index));
}

bool TCachedQuery::FieldModified(const QString &name) const
{
    // Tells whether the field was set during this edit, even to an equal value. Post, Cancel and a
    // new Edit or Insert start the set afresh.
    return modifiedFields.contains(requireField(name));
}

void TCachedQuery::Insert()
{
    requireActive();
    if (state == dsEdit || state == dsInsert)
        Post();
    // New rows go at the end, which keeps the positions recorded for deleted rows valid.
    const int position = int(rows.size());
    beginInsertRows({}, position, position);
    Row row;
    // One null per field is needed because setFieldValue writes to buffer by index.
    for (int i = 0; i < fields.size(); ++i)
        row.values << QVariant();
    row.original = row.values;
    row.status = usInserted;
    rows << row;
    endInsertRows();
    current = position;
    buffer = row.values;
    modifiedFields.clear();
    // The state is set before AfterInsert runs, since the handler's setFieldValue calls are
    // refused outside edit or insert.
    state = dsInsert;
    emit currentRowChanged(current);
    if (!AfterInsert)
        return;
    try {
        AfterInsert();
    } catch (...) {
        // Cancel removes the new row again, and the exception still reaches the caller.
        Cancel();
        throw;
    }
}

void TCachedQuery::Edit()
{
    requireActive();
    // Calling Edit during an edit or insert keeps the values typed so far; filling buffer again
    // would lose them.
    if (state == dsEdit || state == dsInsert)
        return;
    if (current < 0)
        throw EDatabaseError(QStringLiteral("Cannot modify an empty dataset"));
    buffer = rows[current].values;
    modifiedFields.clear();
    state = dsEdit;
}

void TCachedQuery::Post()
{
    if (state != dsEdit && state != dsInsert)
        return;
    if (BeforePost)
        BeforePost();
    // The reference is taken only after BeforePost, as a handler that changes the list of rows
    // could leave an earlier one dangling.
    Row &row = rows[current];
    row.values = buffer;
    // An inserted row keeps its status however often it is edited and posted, so ApplyUpdates runs
    // one insert for it and no modify.
    if (row.status == usUnmodified)
        row.status = usModified;
    state = dsBrowse;
    buffer.clear();
    modifiedFields.clear();
    emit dataChanged(index(current, 0), index(current, qMax(0, int(fields.size()) - 1)));
    emit AfterPost();
}

void TCachedQuery::Cancel()
{
    if (state == dsInsert) {
        // The state leaves insert before the row is removed: a setRecNo call made by a view during
        // the removal would otherwise post the row being cancelled.
        state = dsBrowse;
        // A view moves its current row while the row goes: keep the place.
        const int posicao = current;
        beginRemoveRows({}, posicao, posicao);
        rows.removeAt(posicao);
        endRemoveRows();
        // The row that moves into the gap becomes current, or the new last row when the last one
        // went. With 3 rows, removing index 2 gives 1.
        current = rows.isEmpty() ? -1 : qMin(posicao, int(rows.size()) - 1);
        emit currentRowChanged(current);
    } else if (state == dsEdit) {
        // With the state back in browse, data reads rows again, so the repaint shows the values
        // from before the edit.
        state = dsBrowse;
        emit dataChanged(index(current, 0), index(current, qMax(0, int(fields.size()) - 1)));
    }
    buffer.clear();
    modifiedFields.clear();
}

void TCachedQuery::Delete()
{
    requireActive();
    // A row still being inserted is only cancelled; AfterDelete is not emitted for it.
    if (state == dsInsert) {
        Cancel();
        return;
    }
    if (current < 0)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    // An edit in course is dropped, not posted, before the row goes.
    state = dsBrowse;
    buffer.clear();
    // A view moves its current row while the row goes: keep the place.
    const int posicao = current;
    beginRemoveRows({}, posicao, posicao);
    Row row = rows.takeAt(posicao);
    endRemoveRows();
    // A row the database never received needs no delete statement and is forgotten. For the others
    // the position at this moment is kept, so that CancelUpdates can put the row back.
    if (row.status != usInserted) {
        row.status = usDeleted;
        deleted << DeletedRow{row, posicao};
    }
    current = rows.isEmpty() ? -1 : qMin(posicao, int(rows.size()) - 1);
    emit currentRowChanged(current);
    emit AfterDelete();
}

bool TCachedQuery::UpdatesPending() const
{
    if (!deleted.isEmpty())
        return true;
    for (int i = 0; i < rows.size(); ++i) {
        // A row being inserted is pending only once posted.
        if (state == dsInsert && i == current)
            continue;
        // An edit in course on an unmodified row does not count either, as the status changes only
        // in Post.
        if (rows[i].status != usUnmodified)
            return true;
    }
    return false;
}

void TCachedQuery::bindRow(TQuery &q, const Row &row) const
{
    // For a field NOME this binds NOME to the present value and OLD_NOME to the value as read. A
    // statement may use just some of them: TQuery::run looks up only the names it contains.
    for (int i = 0; i < fields.size(); ++i) {
        q.bind(fields[i], row.values.value(i));
        q.bind(QStringLiteral("OLD_") + fields[i], row.original.value(i));
    }
}

void TCachedQuery::runUpdate(const QString &statement, const Row &row, bool mustChangeRow) const
{
    // The dot must match line breaks so that a block comment over several lines is removed whole.
    // The stripped copy serves only the emptiness test; the statement runs with its comments.
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/|--[^\\n]*"),
                                             QRegularExpression::DotMatchesEverythingOption);
    if (QString(statement).remove(comments).trimmed().isEmpty())
        return;
    TQuery q(db);
    q.setSql(statement);
    bindRow(q, row);
    q.ExecSQL();
    // The row read is no longer in the database as it was read (another
    // session changed or deleted it): nothing of the save may stay.
    if (mustChangeRow && q.RowsAffected() == 0)
        throw EDatabaseError(QStringLiteral("Registro não encontrado: foi alterado ou excluído por outro usuário."));
}

void TCachedQuery::ApplyUpdates()
{
    requireActive();
    if (state == dsEdit || state == dsInsert)
        Post();
    // Deletes run first, so a new or changed row can take a unique key that a deleted row held.
    for (const DeletedRow &d : std::as_const(deleted))
        runUpdate(DeleteSQL, d.row, true);
    for (const Row &row : std::as_const(rows)) {
        // No status is changed here: when a statement fails and the caller rolls back, every row
        // is still pending and the save can be repeated.
        if (row.status == usModified)
            runUpdate(ModifySQL, row, true);
        else if (row.status == usInserted)
            runUpdate(InsertSQL, row, false);
    }
}

void TCachedQuery::CommitUpdates()
{
    deleted.clear();
    for (Row &row : rows) {
        // The written values become the base for the next OLD_ parameters; otherwise a second save
        // would look for the row by its former values.
        row.original = row.values;
        row.status = usUnmodified;
    }
}

void TCachedQuery::CancelUpdates()
{
    if (state == dsInactive)
        return;
    beginResetModel();
    state = dsBrowse;
    buffer.clear();
    modifiedFields.clear();
    QList<Row> kept;
    for (Row &row : rows) {
        // Rows that were never saved are left out.
        if (row.status == usInserted)
            continue;
        row.values = row.original;
        row.status = usUnmodified;
        kept << row;
    }
    rows = kept;
    // Undoes the deletes from last to first, because each position was valid only after the
    // earlier deletes. From A, B, C, deleting A and then B records 0 and 0; putting back B and
    // then A at 0 restores A, B, C, while the opposite order would give B, A, C.
    for (qsizetype i = deleted.size() - 1; i >= 0; --i) {
        Row row = deleted[i].row;
        row.values = row.original;
        row.status = usUnmodified;
        rows.insert(qBound(0, deleted[i].position, int(rows.size())), row);
    }
    deleted.clear();
    current = rows.isEmpty() ? -1 : qBound(0, current, int(rows.size()) - 1);
    endResetModel();
    emit currentRowChanged(current);
}

int TCachedQuery::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows.size()); }
int TCachedQuery::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(fields.size()); }

QString TCachedQuery::displayText(int field, const QVariant &value) const
{
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime date = value.toDateTime();
        return date.time() == QTime(0, 0) ? date.toString(QStringLiteral("dd/MM/yyyy"))
                                          : date.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // Without a mask the number gets the shortest form that keeps its value. A null number falls
    // through to an empty text.
    if (FieldKind(field) == TFieldKind::Numero && value.isValid())
        return QLocale().toString(value.toDouble(), 'f',
                                  decimals.value(fields[field].toUpper(), QLocale::FloatingPointShortest));
    return value.toString();
}

QVariant TCachedQuery::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size())
        return {};
    const bool editing = (state == dsEdit || state == dsInsert) && index.row() == current;
    // The row being edited is shown from buffer, so a grid displays typed values before they are
    // posted.
    const QVariant value = editing ? buffer.value(index.column()) : rows[index.row()].values.value(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return displayText(index.column(), value);
    case Qt::TextAlignmentRole:
        return FieldKind(index.column()) == TFieldKind::Numero ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant TCachedQuery::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= fields.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // Falls back to the field's name when no label was set. Labels are keyed in upper case, the
    // form in which FieldNames returns the fields.
    return labels.value(fields[section], fields[section]);
}

Qt::ItemFlags TCachedQuery::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!ReadOnly && FieldKind(index.column()) != TFieldKind::Blob)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TCachedQuery::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || ReadOnly || !index.isValid())
        return false;
    // A value the field refuses is shown to the operator and not taken.
    bool aceito = false;
    ProtegeEvento([&] {
        // Moving to another row posts the one being edited; on the same row both this call and
        // Edit change nothing when an edit is already open.
        setRecNo(index.row());
        Edit();
        setFieldValue(fields[index.column()], value);
        // Reached only when none of the three calls above threw, so a refusal at any of them
        // returns false.
        aceito = true;
    });
    return aceito;
}
