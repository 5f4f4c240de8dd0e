// The files of the site that belong to the teachers' report page alone
// (informe.html and the libraries only it loads): the pupil's offline cache
// and the LMS package leave them out.
export const reportPageFile = /^(informe\.|chart\.|LICENSE\.(chart|write-excel-file|fflate)\.)/;
