#pragma once

class QTableView;
class TCachedQuery;

// Shows `dados` in `grade` and keeps the grid's current row and the query's
// current row together, both ways.
void LigaGrade(QTableView *grade, TCachedQuery *dados);
