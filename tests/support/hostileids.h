#pragma once

// Adds the test columns "json" (an id as JSON text in a controller's reply), `idColumn` (the id
// as read) and "reason" (why it is not requested), with a row for each id that cannot stand as
// exactly itself in one path segment.
void addIdsThatAreNoPathSegment(const char* idColumn = "id");
